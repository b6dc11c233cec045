/*
 * Hides its content at start and flips its visibility on each click.
 */
#include "game/Fernwick/Setting/SettingBtn.h"

namespace Fernwick {

void SettingBtn::Start() {
    if (auto* c = content.Get()) c->SetActive(false);
}

void SettingBtn::OnClick() {
    if (auto* c = content.Get()) c->SetActive(!c->activeSelf());
}

}  // namespace Fernwick
