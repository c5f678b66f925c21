#pragma once
// The command line of a shortcut: the state of the shortcut manager's choices (kind of shortcut,
// way of running, option boxes, the two lists and the QuickSync folders), the rules that enable,
// disable and clear them as the user chooses, and the composition of the argument text.
// The shortcut manager window mirrors this state into its widgets; nothing here touches a widget.
#include <array>
#include <string>
#include <vector>

class clsShortcutCommandLine {
  public:
    // Kinds of shortcut (optArt).
    enum Art { ArtTolvane = 0, ArtProfile = 1, ArtScheduler = 2, ArtServiceTool = 3, ArtProfilordner = 4 };
    // Ways of running (optWie).
    enum Wie { WieKopiervorgang = 0, WieKopiervorschau = 1, WieInfofenster = 2, WieVorschauAbarbeiten = 3 };

    struct Box {
        bool Enabled = false;
        bool Checked = false;
    };
    // A row of the profile list or the folder list: tick, "fo" (1 folder, 2 profile), "pfad" (the
    // full path: a profile with ".pas", a folder with a trailing "/"). Row 0 is the profile folder.
    struct Row {
        bool Ticked = false;
        int fo = 0;
        std::string pfad;
    };
    struct List {
        std::vector<Row> Rows;
        bool Enabled = true;
        bool Visible = true;
        bool Grey = false; // text in the system's grey-text colour instead of black
    };
    // The icon choice of the window (list, its "Hinzufügen" button and the preview label).
    struct IconChoice {
        bool Enabled = false;
        int Count = 0;     // entries in the icon list
        int Selected = -1; // -1: none, preview empty
    };

    // The texts of the two drop-down lists, translated, in list order.
    static std::vector<std::string> KopiermodusTexte();
    static std::vector<std::string> ComputerBeendenTexte();

    // Handlers: each applies its rules and ends by recomposing txtLink.
    void optArt_Click(int index);
    void optWie_Click(int index);
    // The user (or a rule) ticks or clears a box; a change of -X or QuickSync applies its rule.
    void SetBox(Box clsShortcutCommandLine::*box, bool checked);
    void SetKopiermodus(int position);
    void SetComputerBeenden(int position);
    void SetTick(List clsShortcutCommandLine::*list, size_t row, bool ticked);
    // The chosen QuickSync folder of button `index` (0 source, 1 target); an empty choice
    // (cancelled chooser) changes nothing.
    void cmdQuickSyncOrdner_Chosen(int index, const std::string& folder);

    // Composes the argument text: Schalter gets the switch part, Eintraege the item part; the
    // result is both together.
    std::string GetParameter(std::string& Schalter, std::string& Eintraege) const;
    // Recomposes the displayed command line into txtLink.
    void ShowLink();
    // The displayed line for a program path and an argument text.
    static std::string DisplayLine(const std::string& programPath, const std::string& parameter);
    // The checks of the create command on the command line: "" when it may be written, else the
    // message (over 256 characters of program path, blank and arguments; an item that cannot be
    // written between double quotes).
    std::string CheckBeforeWrite() const;

    // State (names of the window's controls).
    int optArt = -1; // -1 until the first activation
    int optWie = 0;  // the selection mark; -1 for none
    std::array<bool, 4> optWieEnabled{};
    Box chkStartfenster, chkEndfenster, chkSchedulerAktivieren, chkProfilverkettungNichtVerwenden,
        chkKopiervorgangMinimiert, chkHardwareEntfernen, chkTolvaneBeenden, chkTolvaneBeendenOhneFehler,
        chkPCausschaltenErzwingen, chkQuickSyncStarten;
    int cboKopiermodus = 0;
    bool cboKopiermodusEnabled = false;
    int cboComputerBeenden = 6;
    bool cboComputerBeendenEnabled = false;
    std::array<bool, 2> cmdQuickSyncOrdnerEnabled{};
    std::array<std::string, 2> QuickSyncOrdner;
    List ProfileList;                        // tvwPL(0)
    List FolderList{{}, true, false, false}; // tvwPL(1), hidden when loaded
    IconChoice Symbol;
    std::string txtName; // the name of the shortcut
    std::string txtLink; // the displayed command line

    std::string ProfilOrdner; // with trailing "/"
    std::string ProgramPath;  // the running program file

  private:
    void Clear(Box& box);
    void ApplyBoxRule(const Box& box);
    void chkTolvaneBeenden_Click();
    void chkQuickSyncStarten_Click();
};
