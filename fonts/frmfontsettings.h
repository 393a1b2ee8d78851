#pragma once
// The font dialog frmFontSettings ("Schriftart wählen"): the font of one text kind (its
// Tag) chosen from the installed fonts, an even size from 6 to 36, bold and italic, with
// a preview box. The settings page's font buttons open it (cmdFontChange_Click).

#include "base/records.h"

#include <QDialog>
#include <QFont>
#include <array>

class QCheckBox;
class QComboBox;
class QTextEdit;
class QPushButton;

// The Qt font of a font setting.
QFont Font_FromSetting(const FontSetting &f);
// The names the dialog offers: the installed font families, sorted, with "Arial" always
// among them (fontconfig stands in for it with a metric twin).
QStringList Font_InstalledNames();

class frmFontSettings : public QDialog {
    Q_OBJECT
public:
    explicit frmFontSettings(QWidget *parent);

    // Fills the lists and sets the controls from the user's font of kind Tag.
    void GUI_Initialize();
    // Index of the first entry of list `controlIndex` (0 names, 1 sizes) equal to
    // `listText`, 0 when there is none.
    int CMBList_GetListIndex(int controlIndex, const QString &listText) const;
    void Preview_Change();
    void Font_SetNew();

    int Tag = 0;
    bool PreviewIsActive = false;
    std::array<QComboBox *, 2> CmbList {};
    std::array<QCheckBox *, 2> CheckFont {};
    QTextEdit *TXTPreview = nullptr;
    std::array<QPushButton *, 2> cmdAction {};

protected:
    bool event(QEvent *event) override;
};

// The settings page's font buttons: 0..3 "..." open the dialog for that text kind (after
// a warning while all fonts are still the standard), 4 "Standard" resets all four.
void cmdFontChange_Click(int index, QWidget *parent);
