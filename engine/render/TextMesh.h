#pragma once
// Text placed in the world (labels, damage numbers over the scene), drawn with the shared font atlas.
// The text is centred on the object; its line height is `characterSize` world units times the scale.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class TextMesh : public Component {
  public:
    enum class Alignment { Left, Center, Right };

    std::string text;  // UTF-8; '\n' starts a new line
    Vec4 color{1.0f};
    float characterSize = 1.0f;
    Alignment alignment = Alignment::Center;
    /// When set the text turns to face the camera each frame; otherwise it lies in the object's XY
    /// plane, readable from behind the object's forward (the way a sign faces a viewer looking along +Z).
    bool faceCamera = true;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderRegistry;  // lists what was enabled before the first frame drawn
    int _slot = -1;
};

}  // namespace engine
