#pragma once
// The file-open, file-save and print dialogs every window uses. Filters are given as
// "description|pattern|description|pattern…" (several patterns of one entry separated by ";").
// Tests answer the dialogs through the seams at the end.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

    // Chooses a colour (0xBBGGRR, red in the low byte); `Color` in is the start colour. True when
    // the user confirmed; a cancel leaves `Color` as it was. `FullOpen` shows the custom colours.
    bool VBChooseColor(long& Color, bool AnyColor = true, bool FullOpen = false, bool DisableFullOpen = false,
                       QWidget* Owner = nullptr, long Flags = 0);
    // A font as the font dialog shows it: face, size in points, styles and, with the effects part,
    // the text colour (0xBBGGRR).
    struct Schrift {
        std::string Name;
        double Size = 8;
        bool Bold = false, Italic = false, Underline = false, Strikethru = false;
        long Color = 0;
    };
    // Chooses a font; `font` in is the start font. With `Effekte` the underline, strike-through
    // and text colour are offered as well (after the font, the colour). True when confirmed; a
    // cancel leaves `font` as it was.
    bool VBChooseFont(Schrift& font, bool Effekte = false, QWidget* Owner = nullptr, long Flags = 0);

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
    // The colour handler gets the start colour and returns the chosen one, or nothing (cancel).
    using FarbDialogHandler = std::function<std::optional<long>(long start)>;
    // The font handler gets the start font (and whether effects are offered), changes it and
    // returns whether the user confirmed.
    using SchriftDialogHandler = std::function<bool(Schrift& font, bool effekte)>;
    static void SetDateiDialogHandler(DateiDialogHandler handler);
    static void SetFarbDialogHandler(FarbDialogHandler handler);
    static void SetSchriftDialogHandler(SchriftDialogHandler handler);
    static void SetDruckDialogHandler(DruckDialogHandler handler);

private:
    DateiDialogAntwort Fragen(const DateiDialogAufruf& aufruf, QWidget* owner, bool mussExistieren);
    std::unique_ptr<QPrinter> m_Printer;
};
