/*
 * Builds the font dialog for one text kind, whose Tag must be set before GUI_Initialize runs.
 * GUI_Initialize fills the name and size lists and sets the controls from Font_OfKind(Tag) while
 * PreviewIsActive is false. The flag is then turned on and the preview is updated once. Every list
 * or check change afterwards reaches Preview_Change. "Übernehmen" copies the controls into the
 * user's font through Font_SetNew before accept, and "Abbrechen" rejects without writing anything.
 */
#include "fonts/frmfontsettings.h"

#include "base/guitwips.h"
#include "base/guiwindows.h"
#include "base/prompter.h"
#include "fonts/fonts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

QFont Font_FromSetting(const FontSetting &f)
{
    QFont font(f.name);
    // A size of 0 or less keeps QFont's default point size instead of setting it.
    if (f.size > 0)
        font.setPointSize(f.size);
    font.setBold(f.bold != 0);
    font.setItalic(f.italic != 0);
    return font;
}

QStringList Font_InstalledNames()
{
    QStringList names = QFontDatabase::families();
    // Adding the standard name when it is missing lets CMBList_GetListIndex always find it for
    // users still on the standard font.
    if (!names.contains(StandardFont.name))
        names << StandardFont.name;
    names.sort(Qt::CaseInsensitive);
    return names;
}

frmFontSettings::frmFontSettings(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmFontSettings"));
    setWindowTitle(QStringLiteral("Schriftart wählen"));
    setFixedSize(twips(3645), twips(3105));

    auto *fontFrame = new QGroupBox(QStringLiteral("Schriftart"), this);
    fontFrame->setGeometry(8, 4, 227, 80);
    (new QLabel(QStringLiteral("Name:"), fontFrame))->setGeometry(8, 22, 40, 17);
    CmbList[0] = new QComboBox(fontFrame);
    CmbList[0]->setGeometry(52, 20, twips(2475), 21);
    (new QLabel(QStringLiteral("Größe:"), fontFrame))->setGeometry(8, 50, 40, 17);
    CmbList[1] = new QComboBox(fontFrame);
    CmbList[1]->setGeometry(52, 48, twips(675), 21);
    CheckFont[0] = new QCheckBox(QStringLiteral("Fett"), fontFrame);
    CheckFont[0]->setGeometry(110, 49, 50, 19);
    CheckFont[1] = new QCheckBox(QStringLiteral("Kursiv"), fontFrame);
    CheckFont[1]->setGeometry(160, 49, 62, 19);

    auto *previewFrame = new QGroupBox(QStringLiteral("Vorschau"), this);
    previewFrame->setGeometry(8, 88, 227, 78);
    // The preview scrolls by pixels and breaks words wider than itself: at the large sizes
    // a single line is taller than the box, and a line-by-line scroll would always cut it.
    TXTPreview = new QTextEdit(previewFrame);
    TXTPreview->setGeometry(8, 18, 211, 52);
    TXTPreview->setAcceptRichText(false);
    TXTPreview->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    TXTPreview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TXTPreview->setPlainText(QStringLiteral("Dies ist die Vorschau. Bitte geben Sie Text ein, um die von Ihnen "
                                            "gewählte Schriftart zu überprüfen!"));

    cmdAction[0] = new QPushButton(QStringLiteral("&Übernehmen"), this);
    cmdAction[0]->setGeometry(8, 174, 110, 25);
    cmdAction[0]->setDefault(true);
    cmdAction[1] = new QPushButton(QStringLiteral("&Abbrechen"), this);
    cmdAction[1]->setGeometry(125, 174, 110, 25);
    for (int i = 0; i < 2; ++i) {
        CmbList[size_t(i)]->setObjectName(QStringLiteral("CmbList_%1").arg(i));
        CheckFont[size_t(i)]->setObjectName(QStringLiteral("CheckFont_%1").arg(i));
        cmdAction[size_t(i)]->setObjectName(QStringLiteral("cmdAction_%1").arg(i));
        // Filling the lists with clear and addItems emits currentIndexChanged, which is why
        // GUI_Initialize keeps PreviewIsActive false until every control is set.
        connect(CmbList[size_t(i)], &QComboBox::currentIndexChanged, this, &frmFontSettings::Preview_Change);
        connect(CheckFont[size_t(i)], &QCheckBox::clicked, this, &frmFontSettings::Preview_Change);
    }
    connect(cmdAction[0], &QPushButton::clicked, this, [this] {
        Font_SetNew();
        accept();
    });
    connect(cmdAction[1], &QPushButton::clicked, this, &QDialog::reject); // Esc rejects as well
}

bool frmFontSettings::event(QEvent *event)
{
    // Each time the dialog becomes active it shows the font as it is stored.
    if (event->type() == QEvent::WindowActivate) {
        PreviewIsActive = false;
        // Every activation, including a return from another window, reloads the controls from the
        // stored font and drops any choices not yet applied.
        GUI_Initialize();
    }
    return QDialog::event(event);
}

void frmFontSettings::GUI_Initialize()
{
    centreOnScreen(this);
    PreviewIsActive = false;
    CmbList[0]->clear();
    CmbList[0]->addItems(Font_InstalledNames());
    CmbList[1]->clear();
    for (int size = 6; size <= 36; size += 2)
        CmbList[1]->addItem(QStringLiteral("%1").arg(size, 2, 10, QLatin1Char('0')));
    const FontSetting f = Font_OfKind(Tag);
    CmbList[0]->setCurrentIndex(CMBList_GetListIndex(0, f.name));
    CmbList[1]->setCurrentIndex(CMBList_GetListIndex(1, QStringLiteral("%1").arg(f.size, 2, 10, QLatin1Char('0'))));
    CheckFont[0]->setChecked(f.bold != 0);
    CheckFont[1]->setChecked(f.italic != 0);
    PreviewIsActive = true;
    Preview_Change();
}

int frmFontSettings::CMBList_GetListIndex(int controlIndex, const QString &listText) const
{
    const int i = CmbList[size_t(controlIndex)]->findText(listText, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A missing text selects the first entry rather than leaving the list without a current item.
    return i < 0 ? 0 : i;
}

void frmFontSettings::Preview_Change()
{
    if (!PreviewIsActive)
        return;
    FontSetting f;
    f.name = CmbList[0]->currentText();
    // toInt turns the padded text back into the number, so "08" gives 8.
    f.size = CmbList[1]->currentText().toInt();
    f.bold = CheckFont[0]->isChecked() ? 1 : 0;
    f.italic = CheckFont[1]->isChecked() ? 1 : 0;
    TXTPreview->setFont(Font_FromSetting(f));
}

void frmFontSettings::Font_SetNew()
{
    // Without a login, or with a Tag outside 0..3, nothing is written and the dialog still closes
    // as accepted.
    if (!User_IsLoggedIn() || Tag < 0 || Tag > 3)
        return;
    FontSetting &f = CurrentUser().fonts[size_t(Tag)];
    f.name = CmbList[0]->currentText();
    f.size = CmbList[1]->currentText().toInt();
    f.bold = CheckFont[0]->isChecked() ? 1 : 0;
    f.italic = CheckFont[1]->isChecked() ? 1 : 0;
}

void cmdFontChange_Click(int index, QWidget *parent)
{
    // Button 4 resets all four fonts without opening the dialog.
    if (index == 4) {
        Settings_Font_SetStandard();
        return;
    }
    // The warning appears only while all four fonts still equal the standard font, so it is
    // skipped once any font has been changed.
    if (!Settings_Font_UserHasChanged())
        MsgBox(QStringLiteral("Das Ändern der Schriftart kann Fehler zur Folge haben.\n"
                              "Große oder breite Schriftarten passen womöglich nicht in jedes Feld.\n"
                              "Mit \"Standard\" stellen Sie die ursprünglichen Schriftarten wieder her."),
               MsgButtons::OK, MsgIcon::Exclamation);
    FloatingWindowsAside aside;
    frmFontSettings dlg(parent);
    // Tag must be set before GUI_Initialize, because that function reads the font of kind Tag.
    dlg.Tag = index;
    dlg.GUI_Initialize();
    dlg.exec();
}
