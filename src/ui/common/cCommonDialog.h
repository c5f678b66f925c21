#pragma once
// The file-open, file-save and print dialogs every window uses. Filters are given as
// "description|pattern|description|pattern…" (several patterns of one entry separated by ";").
// Tests answer the dialogs through the seams at the end.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QFont;
class QPrinter;
class QWidget;

class cCommonDialog {
public:
    cCommonDialog();
    ~cCommonDialog();

    // Chooses a file to open. True when the user confirmed: `FileName` is the full path (the first
    // one with `MultiSelect`; all of them in `m_Dateien`), `FileTitle` its name, `FilterIndex` the
    // filter in use (1 = first). Cancel empties both names and gives false.
    bool VBGetOpenFileName(std::string& FileName, std::string* FileTitle = nullptr, bool FileMustExist = true,
                           bool MultiSelect = false, bool ReadOnly = false, bool HideReadOnly = false,
                           const std::string& Filter = "Alle Dateien (*.*)|*", long* FilterIndex = nullptr,
                           const std::string& InitDir = "", const std::string& DlgTitle = "",
                           const std::string& DefaultExt = "", QWidget* Owner = nullptr, long Flags = 0);

    // Chooses a file name to save under; `FileName` in is the proposed name. A name without an
    // extension gets `DefaultExt`; with `OverwritePrompt` an existing file is replaced only when
    // the user agrees, else the dialog opens again.
    bool VBGetSaveFileName(std::string& FileName, std::string* FileTitle = nullptr, bool OverwritePrompt = true,
                           const std::string& Filter = "Alle Dateien (*.*)|*", long* FilterIndex = nullptr,
                           const std::string& InitDir = "", const std::string& DlgTitle = "",
                           const std::string& DefaultExt = "", QWidget* Owner = nullptr, long Flags = 0);

    enum PrintRange { AllPages = 0, Selection = 1, PageNums = 2 };
    // The print dialog. True when printing was confirmed; `hDC` then points at the printer (owned
    // by this object) to paint on.
    bool VBPrintDlg(QPrinter*& hDC, PrintRange Range = AllPages, bool DisablePageNumbers = true, long FromPage = 1,
                    long ToPage = 0xFFFF, bool DisableSelection = true, long Copies = 1, bool ShowPrintToFile = false,
                    bool DisablePrintToFile = true, bool PrintToFile = false, bool Collate = false,
                    bool NoWarning = false, QWidget* Owner = nullptr, long Flags = 0);

    // The font dialog, started from `font`; true and `font` the chosen one when confirmed.
    bool VBChooseFont(QFont& font, QWidget* Owner = nullptr);

    // Every path chosen by the last open dialog.
    std::vector<std::string> m_Dateien;

    // "desc|pat|desc|pat" as (description, patterns) pairs; a last description without a
    // pattern is dropped.
    static std::vector<std::pair<std::string, std::string>> ParseFilter(const std::string& filter);
    // The same as Qt name filters: "description (pat1 pat2)".
    static std::vector<std::string> QtFilter(const std::string& filter);

    // ---- Test seams (nullptr restores the real dialogs) ----
    struct DateiDialogAufruf {
        bool Speichern = false;
        std::string Titel, Startordner, Vorgabe;
        std::vector<std::pair<std::string, std::string>> Filter;
        long FilterIndex = 1;
        bool Mehrfach = false;
    };
    struct DateiDialogAntwort {
        bool Ok = false;
        std::vector<std::string> Dateien;
        long FilterIndex = 1;
    };
    using DateiDialogHandler = std::function<DateiDialogAntwort(const DateiDialogAufruf&)>;
    // The handler sets up the printer (for example a PDF file) and returns whether to print.
    using DruckDialogHandler = std::function<bool(QPrinter&)>;
    static void SetDateiDialogHandler(DateiDialogHandler handler);
    static void SetDruckDialogHandler(DruckDialogHandler handler);
    // The handler changes the font as the user would and returns whether the dialog was confirmed.
    using SchriftDialogHandler = std::function<bool(QFont&)>;
    static void SetSchriftDialogHandler(SchriftDialogHandler handler);

private:
    DateiDialogAntwort Fragen(const DateiDialogAufruf& aufruf, QWidget* owner, bool mussExistieren);
    std::unique_ptr<QPrinter> m_Printer;
};
