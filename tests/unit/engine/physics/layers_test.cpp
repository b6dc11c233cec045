// Layer names and masks.
#include "engine/physics/Layers.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

using namespace engine;

namespace {

// Registers one layer name, then checks the lookup between names and numbers in both directions
// and the masks built from them. Define has to run first, because the later lookups and GetMask
// resolve "Pickup" through it.
constexpr int kPickupLayer = 12;

TEST(LayersTest, NamesMasksAndUnknownNames) {
    Layers::Define(kPickupLayer, "Pickup");
    Layers::Define(kPickupLayer, "Pickup");  // naming it again the same way is fine
    EXPECT_EQ(Layers::NameToLayer("Default"), Layers::kDefault);
    EXPECT_EQ(Layers::NameToLayer("Pickup"), kPickupLayer);
    EXPECT_EQ(Layers::LayerToName(kPickupLayer), "Pickup");
    EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(Layers::LayerToName(Layers::kCount), "");

    Log::Capture log;
    EXPECT_EQ(Layers::GetMask({"Default", "Pickup", "Nowhere"}), Layers::kDefaultMask | (1u << kPickupLayer));
    EXPECT_TRUE(log.Contains("Nowhere")) << "an unknown layer name must be reported, not silently dropped";
    EXPECT_TRUE(Layers::InMask(kPickupLayer, Layers::kAllMask));
    EXPECT_FALSE(Layers::InMask(kPickupLayer, ~Layers::MaskOf(kPickupLayer)));
    // NameToLayer answers -1 for an unknown name, so passing that on must add no bit to a mask.
    EXPECT_EQ(Layers::MaskOf(-1), 0u);
}

}  // namespace
