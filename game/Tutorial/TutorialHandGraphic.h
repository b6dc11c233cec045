#pragma once
// The pointing hand itself: a cartoon hand drawn as triangles (index finger up, the other fingers
// curled, thumb out, a sleeve cuff), every part with a dark rim so it reads over the dimmed screen and
// over bright buttons alike. The fingertip sits at kFingertip of the rect, which the hand's pivot uses.
#include "engine/core/MathTypes.h"
#include "engine/ui/Graphic.h"

class TutorialHandGraphic : public engine::ui::Graphic {
  public:
    /// The size the shapes are drawn for (canvas units); other sizes scale it.
    static constexpr engine::Vec2 kDesignSize{200.0f, 260.0f};
    /// Where the fingertip is, as a fraction of the rect (a pivot).
    static constexpr engine::Vec2 kFingertip{0.35f, 0.96f};

    engine::ui::Color skin{1.0f, 0.85f, 0.70f, 1.0f};
    engine::ui::Color rim{0.10f, 0.08f, 0.08f, 1.0f};
    engine::ui::Color cuff{0.22f, 0.48f, 0.92f, 1.0f};

    TutorialHandGraphic() { raycastTarget = false; }
    void PopulateMesh(engine::ui::UiMesh& mesh) const override;
};
