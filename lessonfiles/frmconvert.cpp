/*
 * A modal dialog that runs the whole conversion on one click, on the GUI thread. cmdAction_Click
 * moves m_stage from Before to Running to Done, and in between calls File_CreateBackup,
 * FileSearch_Start and WDUFiles_Convert in that order. ConvertList and ConvertedCount, shared with
 * the conversion code, carry the found files and the count from step to step. Notes from the
 * conversion code reach the status box through the print hook, which the constructor sets and the
 * destructor clears.
 */
#include "lessonfiles/frmconvert.h"

#include "base/guiheadpanel.h"
#include "base/guitwips.h"
#include "base/records.h"
#include "lessonfiles/conversion.h"
#include "lessonfiles/unitfile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {
// Characters the status box may hold before the next line empties it, counted as Status_Print
// counts them.
constexpr qsizetype kStatusLimit = 24000;
}

FRMConvert::FRMConvert(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FRMConvert"));
    setWindowTitle(QStringLiteral("Konvertieren der Daten"));
    setModal(true);
    setFixedSize(twips(6060), twips(4485));

    const HeadPanel head = Gui_HeadPanel(
        this, width(), 88, QIcon(QStringLiteral(":/pictures/convert.svg")), QStringLiteral("Konvertierung"),
        QStringLiteral("Konvertierung der Stammdaten"),
        QStringLiteral("Bevor Sie mit der Konvertierung beginnen, stellen Sie sicher, dass alle anderen Anwendungen "
                       "geschlossen sind. Zwar ist ein Datenverlust Ihrer Vokabeldateien höchst unwahrscheinlich, doch "
                       "wird zunächst eine Sicherungskopie Ihrer Daten hergestellt."));
    // The title and text labels that Gui_HeadPanel made are kept in LBLLabel, the title in slot 1.
    LBLLabel[1] = head.title;
    LBLLabel[1]->setObjectName(QStringLiteral("LBLLabel_1"));
    LBLLabel[0] = head.text;
    LBLLabel[0]->setObjectName(QStringLiteral("LBLLabel_0"));

    Frame1 = new QGroupBox(QStringLiteral("Status der Konvertierung"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(8, 94, width() - 16, 160);

    txtStatus = new QPlainTextEdit(Frame1);
    txtStatus->setObjectName(QStringLiteral("txtStatus"));
    txtStatus->setReadOnly(true);
    txtStatus->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtStatus->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtStatus->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtStatus->setGeometry(8, 22, Frame1->width() - 16, 104);
    // A slightly smaller font than the window's, so that the lines of the start text
    // fit the box at first view; longer lines (deep unit paths) scroll sideways.
    QFont statusFont = txtStatus->font();
    statusFont.setPointSizeF(statusFont.pointSizeF() * 0.9);
    txtStatus->setFont(statusFont);

    ProgressBar1 = new QProgressBar(Frame1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    // A range of 0 to 1 at value 0 shows an empty bar, while a range of 0 to 0 would make Qt show
    // a busy indicator; WDUFiles_Convert sets the real range.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    ProgressBar1->setGeometry(8, 134, Frame1->width() - 96, 18);

    Label[1] = new QLabel(QStringLiteral("0% fertig"), Frame1);
    Label[1]->setObjectName(QStringLiteral("Label_1"));
    Label[1]->setGeometry(Frame1->width() - 82, 134, 74, 18);

    cmdAction[0] = new QPushButton(QStringLiteral("&Starten"), this);
    cmdAction[1] = new QPushButton(QStringLiteral("&Abbrechen"), this);
    for (int i = 0; i < 2; ++i) {
        cmdAction[size_t(i)]->setObjectName(QStringLiteral("cmdAction_%1").arg(i));
        // The two buttons are aligned right, 100 pixels apart: with i = 0 the left edge is at
        // width() - 204, with i = 1 at width() - 104, which leaves 8 pixels to the window edge.
        cmdAction[size_t(i)]->setGeometry(width() - 8 - (2 - i) * 100 + 4, height() - 33, 96, 25);
        // Both buttons go to cmdAction_Click with their index, and m_stage decides what a click
        // means.
        connect(cmdAction[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
    }
    cmdAction[0]->setDefault(true);
    // The buttons come first; the status box can be reached to scroll it with the keys.
    setTabOrder(cmdAction[0], cmdAction[1]);
    setTabOrder(cmdAction[1], txtStatus);
    cmdAction[0]->setFocus();

    // Notes that FileWDU_ConvertFrom000 prints, such as write protection it could not remove,
    // appear in the status box while this window lives.
    Convert_SetStatusPrint([this](const QString &message) { Status_Print(message); });
    Form_Load();
}

FRMConvert::~FRMConvert()
{
    // The hook captures this window, so it is cleared before the window goes; a window destroyed
    // during the run also gives back the wait cursor the run set.
    Convert_SetStatusPrint(nullptr);
    if (m_stage == Stage::Running)
        QApplication::restoreOverrideCursor();
}

void FRMConvert::Form_Load()
{
    centreOnScreen(this);
    Status_Print(QStringLiteral("Bitte klicken Sie auf \"Starten\", um mit dem Konvertieren zu beginnen."));
    Status_Print(QStringLiteral("Dieser Vorgang kann - je nach Datenmenge - einige Sekunden bis Minuten"));
    Status_Print(QStringLiteral("dauern, ist aber nur einmalig nötig."));
}

void FRMConvert::Status_Print(const QString &message)
{
    // The check runs before the line is appended, so the box may pass the limit by one line; at
    // 24001 counted characters, the next line first empties the box and then starts it anew.
    if (m_statusLength > kStatusLimit) {
        txtStatus->clear();
        m_statusLength = 0;
    }
    QTextCursor cursor = txtStatus->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(message + QLatin1Char('\n'));
    txtStatus->setTextCursor(cursor);
    txtStatus->ensureCursorVisible();
    m_statusLength += message.size() + 2; // counted with its CR LF
    // Pending events are handled so that text and progress show during the synchronous run; a
    // second run cannot start, because the buttons are disabled and m_stage is Running.
    QCoreApplication::processEvents();
}

void FRMConvert::cmdAction_Click(int index)
{
    // "Abbrechen" always closes; "Starten" closes only once a finished run has turned its text
    // into "Weiter".
    if (index == 1 || m_stage == Stage::Done) {
        accept();
        return;
    }
    // A click that arrives during the run, through processEvents, is ignored.
    if (m_stage != Stage::Before)
        return;

    m_stage = Stage::Running;
    cmdAction[0]->setEnabled(false);
    cmdAction[1]->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    txtStatus->clear();
    m_statusLength = 0;
    Status_Print(QStringLiteral("Erstelle Sicherungskopie der Daten..."));
    File_CreateBackup();
    Status_Print(QStringLiteral("Suche und konvertiere Lektionsdateien..."));
    // Slot 0 left empty marks an empty search result, because FileSearch_Start replaces the list
    // only when files were found.
    ConvertList = QStringList { QString() };
    FileSearch_Start();
    // A list holding one empty string counts as 0 files.
    const qsizetype found = ConvertList.first().isEmpty() ? 0 : ConvertList.size();
    Status_Print(QString::number(found) + QStringLiteral(" Dateien gefunden."));
    WDUFiles_Convert();
    Status_Print(QString::number(ConvertedCount) + QStringLiteral(" Dateien konvertiert."));

    cmdAction[0]->setText(QStringLiteral("&Weiter"));
    cmdAction[0]->setEnabled(true);
    cmdAction[0]->setFocus();
    QApplication::restoreOverrideCursor();
    // Reset after the count is printed, so that the next conversion starts from zero.
    ConvertedCount = 0;
    m_stage = Stage::Done;
}

void FRMConvert::File_CreateBackup()
{
    QString folder;
    // The run goes on whether the backup succeeded or not; only the status line differs.
    if (Convert_CreateBackup(AppInfo.programDir, AppInfo.usersDir, QDateTime::currentDateTime(), &folder))
        Status_Print(QStringLiteral("Sicherungskopie erstellt in \"%1\"!").arg(folder));
    else
        Status_Print(QStringLiteral("Sicherungskopie konnte nicht erstellt werden!"));
}

void FRMConvert::FileSearch_Start()
{
    const QStringList found = Convert_FindUnitFiles(AppInfo.usersDir);
    if (!found.isEmpty())
        ConvertList = found;
    ProgressBar1->setValue(0);
}

void FRMConvert::WDUFiles_Convert()
{
    ConvertedCount = 0;
    // When nothing was found, the list still holds its one empty slot, so maximum is 1; the loop
    // skips that slot and the lines after the loop fill the bar.
    const int maximum = int(ConvertList.size());
    ProgressBar1->setRange(0, maximum);
    for (int i = 0; i < maximum; ++i) {
        const QString &path = ConvertList.at(i);
        if (path.isEmpty())
            continue;
        const int before = ConvertedCount;
        FileWDU_ConvertToRecentVersion(path);
        // FileWDU_ConvertToRecentVersion returns nothing, so a rise of the counter is what marks a
        // converted file, and only converted files are listed.
        if (ConvertedCount > before)
            Status_Print(Path_GetUserRelative(path));
        ProgressBar1->setValue(i + 1);
        // The label shows the percentage of slots done, rounded; with 3 files it reads 33, 67 and
        // 100.
        Label[1]->setText(QString::number(Convert_Percent(i + 1, maximum)) + QStringLiteral("% fertig"));
    }
    Label[1]->setText(QStringLiteral("100%"));
    ProgressBar1->setValue(maximum);
}

void FRMConvert::reject()
{
    // Escape acts as the enabled button: "&Abbrechen" before the start, "&Weiter" after
    // the run; during the run nothing closes the window.
    if (m_stage != Stage::Running)
        QDialog::reject();
}

void FRMConvert::closeEvent(QCloseEvent *event)
{
    // The window's close button is refused during the run, as Escape is in reject.
    if (m_stage == Stage::Running)
        event->ignore();
    else
        QDialog::closeEvent(event);
}
