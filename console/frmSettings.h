#pragma once
// The program settings dialog: the look of the command bars and the editor font, stored
// under the console's key only when OK is chosen.

#include "ProgramSettings.h"

#include <QDialog>
#include <QFont>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace nv::console {

class frmSettings : public QDialog {
    Q_OBJECT
public:
    // Shows a font dialog preset with the font; std::nullopt when the user cancels.
    using FontPicker = std::function<std::optional<QFont>(QWidget* parent, const QFont& preset)>;

    explicit frmSettings(QWidget* parent = nullptr);

    // Tests and headless runs choose fonts without a dialog.
    void setFontPicker(FontPicker picker) { pickFont_ = std::move(picker); }

    void cmdChangeFont_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    QString fontPreview() const;
    // False after OK when a value could not be stored (the user was told).
    bool stored() const { return stored_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void LocaliseDialog();
    void fitStyleLabel();
    void ShowFontPreview();

    QWidget* picSettings_;
    QLabel* imgTConsoleText_;
    QLabel* lblTConsoleText_;
    QGroupBox* fraLookAndFeel_;
    QLabel* lblTStyle_;
    QComboBox* cboStyle_;
    QCheckBox* chkFollowReading_;
    QGroupBox* fraFont_;
    QLabel* lblFont_;
    QPushButton* cmdChangeFont_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;

    ProgramSettings settings_;
    FontPicker pickFont_;
    bool stored_ = true;
};

// The style names in the order of the list, and the style number of each.
QString styleName(int style);

} // namespace nv::console
