#pragma once
// What the armory's screens share: the "{0:0}/{1:0}" price against the amount, white when affordable and
// red when not, and the refusal toast.
#include <string>

#include "engine/ui/Text.h"

struct MetaScreensSetup;

/// `format` with the amount and the price; the label's colour says whether the amount covers it.
void ShowPrice(engine::ui::Text& label, const std::string& format, float amount, float price,
               const MetaScreensSetup* setup);
/// Shows `message` on the scene's toast panel, when there is one.
void ShowToast(const std::string& message);
