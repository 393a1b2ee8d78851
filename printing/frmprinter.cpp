/*
 * The dialog that prints the current unit's vocabulary list on a system printer or into a PDF
 * file. Printer_Show creates it, and Form_Load fills the printer box, adding a PDF entry last. OK
 * runs cmdOK_Click, which disables the controls while Printer_StartPrint checks the count per
 * page, gets a PDF path from the hook in g_pdfChooser or from askPdfFile, and builds the
 * PrintSetup and line list. printToPdf or printToPrinter then prepares the device, and paintPages
 * measures its printable area in twips and paints each page's steps through Printer_PaintPage. A
 * failure is reported and leaves the dialog open; success closes it.
 */
#include "printing/frmprinter.h"

#include "base/appinfo.h"
#include "base/errorreport.h"
#include "base/fileutil.h"
#include "base/guitwips.h"
#include "base/guiwindows.h"
#include "base/prompter.h"
#include "base/records.h"
#include "fonts/fonts.h"
#include "fonts/frmfontsettings.h"
#include "lessonfiles/filefailure.h"
#include "lessonfiles/unitfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <cerrno>
#include <unistd.h>

namespace {

// All print failures are reported under this one module name.
const QString kModule = QStringLiteral("frmPrinter_Printer_StartPrint()");
const QString kPdfEntry = QStringLiteral("PDF-Datei");
constexpr int kPrinterError = 482;

// Returns the chosen path, or an empty string when the dialog is cancelled or the user refuses to
// replace an existing file.
QString askPdfFile(QWidget *parent, const QString &suggested)
{
    QFileDialog dlg(parent, QStringLiteral("Vokabelliste als PDF-Datei speichern"), suggested,
                    QStringLiteral("PDF-Dateien (*.pdf)"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(QStringLiteral("pdf"));
    // The question before replacing a file is the program's own box.
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    // Floating windows are hidden for the file dialog and shown again whatever its outcome.
    Gui_HideFloatingWindows();
    const bool chosen = dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty();
    Gui_ShowFloatingWindows();
    if (!chosen)
        return QString();
    const QString path = dlg.selectedFiles().constFirst();
    // Only an existing file raises the question, and it defaults to No.
    if (QFileInfo::exists(path)
        && MsgBox(QStringLiteral("Die Datei \"%1\" existiert bereits.\nSoll sie ersetzt werden?")
                      .arg(QDir::toNativeSeparators(path)),
                  MsgButtons::YesNo, MsgIcon::Question, QString(), MsgDefault::Negative)
            != MsgResult::Yes)
        return QString();
    return path;
}

// While this chooser is empty, askPdfFile is used; Printer_SetPdfFileChooser replaces it.
PdfFileChooser g_pdfChooser;

// The lines-per-page field takes digits and Backspace; any other typed character is
// refused with a beep. Keys that type nothing, and Ctrl chords, keep their usual work.
class DigitsOnlyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent *>(event)->text();
            if (!text.isEmpty()) {
                const QChar c = text.at(0);
                const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
                // Only the first character of the typed text is checked. Codes below 32 and 127,
                // such as Backspace, Tab, Enter and the text of Ctrl chords, pass through.
                // Returning true swallows the key.
                if (!digit && c.unicode() >= 32 && c.unicode() != 127) {
                    Beep();
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// The PDF file offered first: the unit's name in the documents folder.
QString suggestedPdfPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a usable documents folder the home folder is offered.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString unit = AppState.editor.unitPath;
    // completeBaseName drops only the last suffix: "Englisch.wdu" gives "Englisch.pdf", and with
    // no unit open the name is "Vokabelliste.pdf".
    const QString name = unit.isEmpty() ? QStringLiteral("Vokabelliste") : QFileInfo(unit).completeBaseName();
    return folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
}

QFont printFont(const FontSetting &f)
{
    return Font_FromSetting(f);
}

// Paints every page of the print on `device`, A4 portrait, whose printable area the
// caller has set. False, with *failure, when the device took no page; pages painted
// before a failure are finished and stay with the device.
bool paintPages(QPagedPaintDevice *device, PrintSetup setup, const std::vector<PrintLine> &list, int perPage,
                FileFailure *failure, const QString &deviceName)
{
    QPainter painter;
    // A device that refuses begin has taken no page, and the failure names it.
    if (!painter.begin(device)) {
        *failure
            = { kPrinterError, QStringLiteral("Druckerfehler (\"%1\" nimmt keinen Druckauftrag an)").arg(deviceName) };
        return false;
    }
    const qreal dpiX = device->logicalDpiX();
    const qreal dpiY = device->logicalDpiY();
    const QRect area = device->pageLayout().paintRectPixels(device->logicalDpiX());
    // The printable area is turned into twips for the page layout: 4800 pixels at 600 dpi give
    // 4800 × 1440 / 600 = 11520 twips. setup is a copy, so the caller's setup keeps its own width
    // and height.
    setup.width = qRound(area.width() * 1440.0 / dpiX);
    setup.height = qRound(area.height() * 1440.0 / dpiY);
    // The logo is rendered once at the device's resolution and reused on every page.
    const QImage logo
        = Printer_LogoImage(QSize(qRound(kPrintLogoWidth * dpiX / 1440.0), qRound(kPrintLogoHeight * dpiY / 1440.0)));

    const int pageCount = Printer_PageCount(int(list.size()), perPage);
    for (int page = 1; page <= pageCount; ++page) {
        // begin already opened page 1, so newPage is called only before later pages.
        if (page > 1 && !device->newPage()) {
            // Ending the painter before returning finishes the pages that were painted.
            painter.end();
            *failure
                = { kPrinterError, QStringLiteral("Druckerfehler (Seite %1 konnte nicht begonnen werden)").arg(page) };
            return false;
        }
        Printer_PaintPage(painter, Printer_PageSteps(setup, list, perPage, page), dpiX, dpiY, logo);
    }
    // The job is handed over when the painter ends, so a failure may first show up here.
    if (!painter.end()) {
        *failure = { kPrinterError, QStringLiteral("Druckerfehler (der Druckauftrag wurde nicht angenommen)") };
        return false;
    }
    return true;
}

void setA4Portrait(QPagedPaintDevice *device)
{
    device->setPageSize(QPageSize(QPageSize::A4));
    device->setPageOrientation(QPageLayout::Portrait);
}

// Into a PDF file: written as a whole and then put in place, so that a failure leaves
// no half-written file behind. The margins are those of a common office printer.
bool printToPdf(const QString &path, const PrintSetup &setup, const std::vector<PrintLine> &list, int perPage,
                FileFailure *failure)
{
    // QSaveFile writes to a temporary file and puts it in place only on commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *failure = File_Failure(path, file.errorString(), true);
        return false;
    }
    {
        // The writer lives only in this block, so it is gone before the file is flushed and
        // committed.
        QPdfWriter writer(&file);
        writer.setCreator(AppInfo.caption.isEmpty() ? Prompter_DefaultTitle() : AppInfo.caption);
        writer.setTitle(QStringLiteral("Vokabelliste"));
        setA4Portrait(&writer);
        writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Point);
        if (!paintPages(&writer, setup, list, perPage, failure, QFileInfo(path).fileName())) {
            // cancelWriting discards the temporary file; any file already at the path is left as
            // it was.
            file.cancelWriting();
            return false;
        }
    }
    // commit() ignores a failed sync to the disk: the file is flushed and synced here,
    // where a failure still leaves any older file in place.
    errno = 0;
    if (!file.flush() || ::fsync(file.handle()) != 0) {
        *failure = File_Failure(path, File_ErrorText(file.errorString(), errno), true);
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *failure = File_Failure(path, file.errorString(), true);
        return false;
    }
    return true;
}

// On a printer of the system: one job with all pages, in the printable area the printer
// reports.
bool printToPrinter(const QString &name, const PrintSetup &setup, const std::vector<PrintLine> &list, int perPage,
                    FileFailure *failure)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    // A printer can disappear between filling the list and printing.
    if (info.isNull()) {
        *failure = { kPrinterError, QStringLiteral("Druckerfehler (\"%1\" ist nicht mehr vorhanden)").arg(name) };
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Vokabelliste"));
    // With full-page mode off, painting is placed inside the printable area rather than the whole
    // sheet.
    printer.setFullPage(false);
    setA4Portrait(&printer);
    // The printer's minimum margins give the largest printable area that it allows.
    printer.setPageMargins(printer.pageLayout().minimumMargins(), printer.pageLayout().units());
    return paintPages(&printer, setup, list, perPage, failure, name);
}

} // namespace

// ---- Painting -----------------------------------------------------------------------------

QImage Printer_LogoImage(QSize size)
{
    // A transparent image keeps the parts the SVG does not cover clear when the logo is drawn.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer svg(QStringLiteral(":/pictures/print_logo.svg"));
    // With an invalid SVG or an empty size the image stays transparent, so the logo step draws
    // nothing.
    if (svg.isValid() && !size.isEmpty()) {
        QPainter p(&image);
        svg.render(&p);
    }
    return image;
}

void Printer_PaintPage(QPainter &painter, const std::vector<PrintStep> &steps, qreal dpiX, qreal dpiY,
                       const QImage &logo)
{
    // These lambdas turn twips into device pixels: at 600 dpi, 1440 twips become 600 pixels.
    const auto x = [dpiX](int twips) { return twips * dpiX / 1440.0; };
    const auto y = [dpiY](int twips) { return twips * dpiY / 1440.0; };
    QPen rulePen(Qt::black);
    rulePen.setWidthF(y(kPrintRuleWidth));
    rulePen.setCapStyle(Qt::FlatCap);
    // Most texts of a page share their font: it is set only when it changes.
    FontSetting current;
    // The flag forces the first text to set its font, even if it equals a default FontSetting.
    bool fontSet = false;
    qreal ascent = 0;
    for (const PrintStep &step : steps) {
        switch (step.kind) {
        case PrintStep::Kind::Logo:
            painter.drawImage(QRectF(x(step.rect.x()), y(step.rect.y()), x(step.rect.width()), y(step.rect.height())),
                              logo);
            break;
        case PrintStep::Kind::Rule:
            painter.setPen(rulePen);
            painter.drawLine(QPointF(x(step.line.x1()), y(step.line.y1())),
                             QPointF(x(step.line.x2()), y(step.line.y2())));
            break;
        case PrintStep::Kind::Text:
            // An empty text neither draws anything nor changes the font.
            if (step.text.isEmpty())
                break;
            painter.setPen(Qt::black);
            if (!fontSet || step.font != current) {
                painter.setFont(printFont(step.font));
                // The ascent is measured again only when the font changes, and it is used for
                // every text in that font.
                ascent = painter.fontMetrics().ascent();
                current = step.font;
                fontSet = true;
            }
            // The step gives the top of the text; the painter writes on the baseline.
            painter.drawText(QPointF(x(step.pos.x()), y(step.pos.y()) + ascent),
                             step.maxWidth > 0
                                 ? painter.fontMetrics().elidedText(step.text, Qt::ElideRight, int(x(step.maxWidth)))
                                 : step.text);
            break;
        }
    }
}

// ---- The dialog ---------------------------------------------------------------------------

frmPrinter::frmPrinter(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmPrinter"));
    setWindowTitle(QStringLiteral("Vokabelliste drucken"));
    // The dialog's size and the widgets' places are given in twips.
    setFixedSize(twips(5010), twips(2595));

    auto *printerFrame = new QGroupBox(QStringLiteral("Drucker"), this);
    placeTwips(printerFrame, 60, 120, 4875, 675);
    cmbPrinters = new QComboBox(printerFrame);
    cmbPrinters->setObjectName(QStringLiteral("cmbPrinters"));
    placeTwips(cmbPrinters, 120, 240, 4635, 315);

    auto *outputFrame = new QGroupBox(QStringLiteral("Ausgabe"), this);
    placeTwips(outputFrame, 60, 840, 4875, 1215);
    optOption[0] = new QRadioButton(QStringLiteral("Fremdsprache - Muttersprache"), outputFrame);
    placeTwips(optOption[0], 120, 300, 2835, 195);
    optOption[1] = new QRadioButton(QStringLiteral("Muttersprache - Fremdsprache "), outputFrame);
    placeTwips(optOption[1], 120, 540, 2835, 195);
    optOption[0]->setChecked(true);
    placeTwips(new QLabel(QStringLiteral("Vokabeln pro Seite:"), outputFrame), 3000, 180, 1515, 255);
    txtPages = new QLineEdit(QStringLiteral("50"), outputFrame);
    txtPages->setObjectName(QStringLiteral("txtPages"));
    placeTwips(txtPages, 3000, 420, 315, 345);
    // Two digits at most; the count is checked against 10..50 only when printing.
    txtPages->setMaxLength(2);
    // Pasted text is held to digits as well.
    txtPages->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), txtPages));
    // The filter is parented to the field, which owns it and deletes it with it.
    txtPages->installEventFilter(new DigitsOnlyFilter(txtPages));
    cmdChange[0] = new QPushButton(QStringLiteral("+"), outputFrame);
    placeTwips(cmdChange[0], 3360, 420, 255, 195);
    cmdChange[1] = new QPushButton(QStringLiteral("-"), outputFrame);
    placeTwips(cmdChange[1], 3360, 600, 255, 195);
    CheckFont
        = new QCheckBox(QStringLiteral("Verwende benutzerdefinierte Schriftarten (s. Einstellungen)"), outputFrame);
    CheckFont->setObjectName(QStringLiteral("CheckFont"));
    placeTwips(CheckFont, 120, 840, 4695, 255);
    CheckFont->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        optOption[size_t(i)]->setObjectName(QStringLiteral("optOption_%1").arg(i));
        cmdChange[size_t(i)]->setObjectName(QStringLiteral("cmdChange_%1").arg(i));
        // With auto-default off, Enter in the count field triggers OK rather than "+" or "-".
        cmdChange[size_t(i)]->setAutoDefault(false);
        // The index tells Printer_ChangeCount the direction: 0 for "+", 1 for "-".
        connect(cmdChange[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdChange_Click(i); });
    }

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    placeTwips(cmdOK, 2580, 2160, 1140, 390);
    cmdOK->setDefault(true);
    // OK stays disabled until GUI_Initialize has filled the printer box.
    cmdOK->setEnabled(false);
    cmdClose = new QPushButton(QStringLiteral("&Abbrechen"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    placeTwips(cmdClose, 3780, 2160, 1140, 390);
    cmdClose->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmPrinter::cmdOK_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects as well
}

void frmPrinter::Form_Load()
{
    // This must run before exec, or the printer box stays empty and OK stays disabled.
    GUI_Initialize();
}

void frmPrinter::GUI_Initialize()
{
    centreOnScreen(this);
    cmbPrinters->clear();
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    // Without printers only the message appears; the dialog still opens with the PDF entry.
    if (printers.isEmpty())
        MsgBox(QStringLiteral("Es ist kein Drucker installiert.\nBitte installieren Sie zunächst einen Drucker!"),
               MsgButtons::OK, MsgIcon::Information);
    for (const QString &name : printers)
        cmbPrinters->addItem(name, false);
    // Printing into a PDF file is always there, with or without a printer.
    cmbPrinters->addItem(kPdfEntry, true);
    cmbPrinters->setCurrentIndex(0);
    // With the PDF entry the box holds at least one item, so OK is enabled here.
    cmdOK->setEnabled(cmbPrinters->count() > 0);
}

void frmPrinter::cmdChange_Click(int index)
{
    txtPages->setText(Printer_ChangeCount(txtPages->text(), index));
}

bool frmPrinter::Printer_StartPrint()
{
    // Only 10 to 50 lines per page pass; other counts get a message and the dialog stays open.
    const int perPage = Printer_CountOf(txtPages->text());
    if (!Printer_CountIsValid(perPage)) {
        MsgBox(QStringLiteral("Vokabelanzahl pro Seite:\nGeben Sie eine Zahl von 10 bis 50 ein!"), MsgButtons::OK,
               MsgIcon::Information);
        return false;
    }

    const bool toPdf = cmbPrinters->currentData().toBool();
    QString pdfPath;
    if (toPdf) {
        // An empty path means the choice was cancelled: nothing is printed and the dialog stays
        // open.
        pdfPath = g_pdfChooser ? g_pdfChooser(this, suggestedPdfPath()) : askPdfFile(this, suggestedPdfPath());
        if (pdfPath.isEmpty())
            return false;
    }

    PrintSetup setup;
    setup.foreignFirst = optOption[0]->isChecked();
    setup.useUserFonts = CheckFont->isChecked();
    for (int k = 0; k < 4; ++k)
        setup.userFonts[size_t(k)] = Font_OfKind(k);
    setup.standardFont = StandardFont;
    setup.title = Printer_TitleText(AppInfo_Homepage());
    // The footer carries a user name only while a user is logged in.
    setup.footer = Printer_FooterText(AppState.editor.unitPath, User_IsLoggedIn() ? CurrentUser().name : QString());
    // The list is built from UnitVocs in the direction chosen by the option buttons.
    const std::vector<PrintLine> list = Printer_CollectList(UnitVocs, setup.foreignFirst);

    FileFailure failure;
    const bool printed = toPdf ? printToPdf(pdfPath, setup, list, perPage, &failure)
                               : printToPrinter(cmbPrinters->currentText(), setup, list, perPage, &failure);
    if (!printed) {
        // After a failure the error is reported and false keeps the dialog open for another try.
        Error_Report(QStringLiteral("Druck fehlgeschlagen!"), kModule, failure.details(), 0);
        return false;
    }
    return true;
}

void frmPrinter::setControlsEnabled(bool enabled)
{
    // The controls, not the dialog itself: the boxes and the file dialog that the print
    // opens belong to it and have to stay usable.
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Child windows are skipped so the message boxes and file dialog opened during the print
        // stay usable.
        if (!child->isWindow())
            child->setEnabled(enabled);
    }
}

void frmPrinter::cmdOK_Click()
{
    // The controls stay disabled while the print runs, so OK cannot start a second print.
    setControlsEnabled(false);
    const bool printed = Printer_StartPrint();
    setControlsEnabled(true);
    // The dialog closes only after a successful print.
    if (printed)
        accept();
}

void Printer_Show(QWidget *parent)
{
    FloatingWindowsAside aside;
    frmPrinter dlg(parent);
    // Form_Load has to come before exec so that the printer box is filled when the dialog appears.
    dlg.Form_Load();
    dlg.exec();
}

void Printer_SetPdfFileChooser(PdfFileChooser chooser)
{
    // An empty chooser brings back the dialog's own file dialog.
    g_pdfChooser = std::move(chooser);
}
