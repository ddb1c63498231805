#include "forms/DamagedSetting.h"

#include "settings/LibraryContext.h"
#include "settings/Texts.h"
#include "ui/MessageBox.h"

namespace nv::forms {

HRESULT numberOrOfferReset(Setting setting, std::int32_t* value) {
    const HRESULT hr = Settings::number(setting, value);
    if (hr != VB_E_TYPEMISMATCH && hr != VB_E_OVERFLOW)
        return hr;
    const QString problem =
        text(TextId::StoredSettingNotANumber).arg(QLatin1String(settingInfo(setting).valueName), Settings::text(setting),
                     text(hr == VB_E_OVERFLOW ? TextId::Overflow : TextId::TypeMismatch));
    const int answer = ui::msgBox(problem + QStringLiteral("\n\n") + text(TextId::ResetSettingQuestion),
                                  ui::vbYesNo | ui::vbExclamation, QStringLiteral("Narravox"));
    if (answer != ui::vbYes || FAILED(Settings::reset(setting))) {
        LibraryContext::current().errorDescription = problem;
        return hr;
    }
    *value = -1;
    return S_OK;
}

} // namespace nv::forms
