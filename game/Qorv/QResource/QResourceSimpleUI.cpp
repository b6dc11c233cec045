/*
 * Ties the label to its currency's change event from Start until destruction.
 */
#include "game/Qorv/QResource/QResourceSimpleUI.h"

#include "engine/core/TextFormat.h"

void QResourceSimpleUI::Start() {
    if (!resource) {
        engine::Log::Error("QResourceSimpleUI on '{}': no resource assigned", gameObject().name());
        return;
    }
    resource->ValueChangedEvent.Add(this, &QResourceSimpleUI::OnValueChanged);
    icon = resource->resourceSprite;
    // The event reports later changes only, so the handler is called once by hand to show the
    // amount already stored.
    OnValueChanged(resource->Value());
}

void QResourceSimpleUI::OnDestroy() {
    if (resource) resource->ValueChangedEvent.Remove(this, &QResourceSimpleUI::OnValueChanged);
}

void QResourceSimpleUI::OnValueChanged(float value) {
    txtValue = engine::FormatNumber(value, "0");
}
