#pragma once
// A currency label: the amount as a whole number, kept up to date while the label lives.
// The text and icon it would show are plain members until the UI toolkit provides widgets.
#include <string>

#include "engine/core/Core.h"
#include "game/Qorv/QResource/QResource.h"

class QResourceSimpleUI : public engine::Component {
  public:
    /// Authored: the currency shown (a data asset, outlives the label).
    QResource* resource = nullptr;

    /// The label's text ("13" for 12.6) and the icon image name.
    std::string txtValue;
    std::string icon;

    /// The change handler: the amount rounded to the nearest whole number, no separators.
    void OnValueChanged(float value);

  protected:
    void Start() override;
    /// Removes the change handler, so the currency never calls into a destroyed label.
    void OnDestroy() override;
};
