#pragma once
// The print dialog frmPrinter ("Vokabelliste drucken"), opened by the editor's
// "&Drucken..." after the grids went back into UnitVocs. It lists the installed printers
// and, last, "PDF-Datei", which prints the same pages into a PDF file. "&OK" collects
// the print list (printlist.h), lays out each page (printpage.h) and paints it onto the
// chosen printer, A4 portrait, in the printer's own resolution.

#include "printing/printpage.h"

#include <QDialog>
#include <QImage>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPagedPaintDevice;
class QPainter;
class QPushButton;
class QRadioButton;

class frmPrinter : public QDialog {
    Q_OBJECT
public:
    explicit frmPrinter(QWidget *parent);

    // The dialog's Load: GUI_Initialize.
    void Form_Load();
    // Centres the dialog and lists the printers, "PDF-Datei" last; says so once when the
    // system has no printer.
    void GUI_Initialize();
    // "+" (0) and "-" (1) step the lines per page within 10 to 50.
    void cmdChange_Click(int index);
    // Prints every page; false when the count was refused, the PDF file name was not
    // given or printing failed (reported).
    bool Printer_StartPrint();
    // Runs the print with the dialog's controls disabled; closes the dialog when it printed.
    void cmdOK_Click();

    QComboBox *cmbPrinters = nullptr;
    std::array<QRadioButton *, 2> optOption {};
    QLineEdit *txtPages = nullptr;
    std::array<QPushButton *, 2> cmdChange {};
    QCheckBox *CheckFont = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void setControlsEnabled(bool enabled);
};

// The editor's print: the dialog, modal, while the floating windows step aside.
void Printer_Show(QWidget *parent);

// Asks for the PDF file to print into; an empty text cancels. `suggested` is a full
// path. Without a chooser of its own the program shows a file dialog; tests install one
// that answers without a dialog.
using PdfFileChooser = std::function<QString(QWidget *parent, const QString &suggested)>;
void Printer_SetPdfFileChooser(PdfFileChooser chooser);

// The logo picture rendered for a device: `size` device pixels.
QImage Printer_LogoImage(QSize size);
// Paints the steps of one page; twips are turned into device pixels by the device's
// resolution (1440 twips an inch).
void Printer_PaintPage(QPainter &painter, const std::vector<PrintStep> &steps, qreal dpiX, qreal dpiY,
                       const QImage &logo);
