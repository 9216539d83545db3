/*
 * Writes the amounts of a purchase confirmation into its texts; a key missing from the data map,
 * or a text not set in the template, is skipped and leaves the rest unaffected.
 */
#include "ui/screens/stores/ConfirmPointsDynamicContent.h"

namespace bramblewick {

void ConfirmPointsDynamicContent::Show() {
    if (!_dataMap) return;
    if (_dataMap->ContainsKey("HC") && _amountHCText) _amountHCText->SetText(_dataMap->GetString("HC"));
    if (_dataMap->ContainsKey("SC") && _amountSCText) {
        _amountSCText->SetText(_dataMap->GetLInt("SC").GetStringValue(false, true));
    }
}

void ConfirmSkillPointsDynamicContent::Show() {
    if (!_dataMap) return;
    if (_dataMap->ContainsKey("HC") && _amountHCText) _amountHCText->SetText(_dataMap->GetString("HC"));
    if (_dataMap->ContainsKey("SP") && _amountSPText) _amountSPText->SetText(_dataMap->GetString("SP"));
}

}  // namespace bramblewick
