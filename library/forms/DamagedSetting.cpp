/*
 * Reads a stored setting as a number and, when the stored text cannot be converted, asks the user
 * whether to reset that one value instead of failing.
 */
#include "forms/DamagedSetting.h"

#include "settings/LibraryContext.h"
#include "settings/Texts.h"
#include "ui/MessageBox.h"

namespace nv::forms {

using resources::TextId;

HRESULT numberOrOfferReset(settings::Setting setting, std::int32_t* value) {
    const HRESULT hr = settings::Settings::number(setting, value);
    // Only a conversion failure (type mismatch or overflow) leads to the reset offer. A success or
    // any other error goes straight back to the caller.
    if (hr != VB_E_TYPEMISMATCH && hr != VB_E_OVERFLOW)
        return hr;
    const QString problem =
        settings::text(TextId::StoredSettingNotANumber)
            .arg(QLatin1String(settings::settingInfo(setting).valueName),
                 settings::Settings::text(setting),
                 settings::text(hr == VB_E_OVERFLOW ? TextId::Overflow : TextId::TypeMismatch));
    const int answer =
        ui::msgBox(problem + QStringLiteral("\n\n") + settings::text(TextId::ResetSettingQuestion),
                   ui::vbYesNo | ui::vbExclamation, QStringLiteral("Narravox"));
    // A declined reset and a reset that fails both return the original conversion error, with the
    // message text left as the thread's error description.
    if (answer != ui::vbYes || FAILED(settings::Settings::reset(setting))) {
        settings::LibraryContext::current().errorDescription = problem;
        return hr;
    }
    *value = -1;
    return S_OK;
}

} // namespace nv::forms
