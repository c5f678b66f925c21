/*
 * Turns the choices made for a shortcut into an argument text and keeps those choices consistent
 * with one another. A handler changes the public state, applies the rules that follow and ends in
 * ShowLink, which recomposes txtLink through GetParameter. Rules can trigger each other: clearing
 * a ticked box goes through ApplyBoxRule into that box's own handler. GetParameter reads ticks and
 * selections but no Enabled flag, so a choice that no longer applies has to be cleared, not merely
 * disabled. CheckBeforeWrite composes the text afresh and judges its length and its quoted items.
 */
#include "cmdline/clsShortcutCommandLine.h"

#include "platform/Programmlog.h"
#include "platform/z_Translate.h"

namespace {

// Characters, not bytes, of a UTF-8 text.
size_t CharCount(const std::string& s) {
    // In UTF-8 each byte after the first of a character has the form 10xxxxxx, so only the other
    // bytes count: "Auffüllen" has 10 bytes and gives 9.
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(' ');
    // A text of blanks only ends here; substr would throw with npos as its start.
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The path without its first `n` characters (the profile folder) and without `tail` characters.
std::string Middle(const std::string& s, size_t n, size_t tail) {
    // The sizes are unsigned, so without this test a short path would wrap the length below to a
    // huge count. Only lengths are compared: the path must begin with the folder to be cut.
    // "/p/Daten.pas" with n = 3 and tail = 4 leaves "Daten".
    if (s.size() <= n + tail) return "";
    return s.substr(n, s.size() - n - tail);
}

std::string Quoted(const std::string& s) {
    return " \"" + s + "\"";
}

} // namespace

std::vector<std::string> clsShortcutCommandLine::KopiermodusTexte() {
    // The order is part of the command line: GetParameter writes position + 1 after -Q, so
    // "Synchronisieren" at position 3 gives -Q4. SetKopiermodus holds the matching bound of 6.
    return {TL(3183, "1:1 Kopie"),       TL(3184, "Aktualisieren"), TL(3185, "Benutzerdefiniert"),
            TL(3186, "Synchronisieren"), TL(3187, "Auffüllen"),     TL(3188, "Sicherung")};
}

std::vector<std::string> clsShortcutCommandLine::ComputerBeendenTexte() {
    // Here the position itself follows -X or -XE, without the + 1 of the copy modes: position 6
    // gives -X6. SetComputerBeenden holds the matching bound of 8.
    return {TL(3176, "Computer ausschalten"),
            TL(3177, "Computer herunterfahren"),
            TL(3178, "Computer neu starten"),
            TL(3179, "Anwender abmelden"),
            TL(3180, "Standby"),
            TL(3181, "Ruhezustand"),
            TL(3182, "Tolvane beenden"),
            TL(3211, "Computer sperren")};
}

void clsShortcutCommandLine::Clear(Box& box) {
    box.Enabled = false;
    // The rule runs only for a box that was ticked, and after the tick is gone, because the
    // handlers derive the dependent controls from Checked.
    if (box.Checked) {
        box.Checked = false;
        ApplyBoxRule(box);
    }
}

// Boxes are told apart by address, so the argument must be the member itself; a copy would match
// neither branch.
void clsShortcutCommandLine::ApplyBoxRule(const Box& box) {
    if (&box == &chkTolvaneBeenden)
        chkTolvaneBeenden_Click();
    else if (&box == &chkQuickSyncStarten)
        chkQuickSyncStarten_Click();
}

void clsShortcutCommandLine::SetBox(Box clsShortcutCommandLine::*box, bool checked) {
    Box& b = this->*box;
    if (b.Checked != checked) {
        b.Checked = checked;
        ApplyBoxRule(b);
    }
    ShowLink();
}

// Ticking this box also ticks chkTolvaneBeendenOhneFehler, so the switch starts out as -XE and
// becomes -X only when the second box is cleared afterwards. Clearing it takes the second box and
// the forced shutdown along.
void clsShortcutCommandLine::chkTolvaneBeenden_Click() {
    chkTolvaneBeendenOhneFehler.Enabled = chkTolvaneBeenden.Checked;
    chkTolvaneBeendenOhneFehler.Checked = chkTolvaneBeenden.Checked;
    cboComputerBeendenEnabled = chkTolvaneBeendenOhneFehler.Enabled;
    chkPCausschaltenErzwingen.Enabled = cboComputerBeendenEnabled;
    if (!chkPCausschaltenErzwingen.Enabled) chkPCausschaltenErzwingen.Checked = false;
    ShowLink();
}

void clsShortcutCommandLine::chkQuickSyncStarten_Click() {
    cboKopiermodusEnabled = chkQuickSyncStarten.Checked;
    cmdQuickSyncOrdnerEnabled = {chkQuickSyncStarten.Checked, chkQuickSyncStarten.Checked};
    ShowLink();
}

void clsShortcutCommandLine::optArt_Click(int index) {
    optArt = index;
    // 1. Reset.
    optWieEnabled = {};
    optWie = -1;
    // chkPCausschaltenErzwingen is not in this list; it is reset by the rule that runs when a
    // ticked chkTolvaneBeenden is cleared.
    for (Box* b : {&chkSchedulerAktivieren, &chkProfilverkettungNichtVerwenden, &chkStartfenster,
                   &chkEndfenster, &chkKopiervorgangMinimiert, &chkTolvaneBeenden,
                   &chkTolvaneBeendenOhneFehler, &chkHardwareEntfernen, &chkQuickSyncStarten})
        Clear(*b);
    cboKopiermodusEnabled = false;
    Symbol.Enabled = false;
    Symbol.Selected = -1;
    // 2. What each kind enables.
    if (index == ArtTolvane) chkQuickSyncStarten.Enabled = true;
    if (index == ArtScheduler) chkSchedulerAktivieren.Enabled = true;
    // 3. Runs of profiles or profile folders.
    const bool runs = index == ArtProfile || index == ArtProfilordner;
    if (runs) {
        for (List* l : {&ProfileList, &FolderList})
            l->Enabled = true, l->Grey = false;
        optWieEnabled = {true, true, true, true};
        chkProfilverkettungNichtVerwenden.Enabled = true;
        Symbol.Enabled = true;
        if (Symbol.Count > 0) Symbol.Selected = 0;
        // Must follow the reset, which left no way of running selected and disabled the boxes that
        // this call enables again.
        optWie_Click(WieKopiervorgang);
    }
    // 4. Which list shows.
    if (index == ArtProfile)
        ProfileList.Visible = true, FolderList.Visible = false;
    else if (index == ArtProfilordner)
        ProfileList.Visible = false, FolderList.Visible = true;
    else
        for (List* l : {&ProfileList, &FolderList})
            l->Enabled = false, l->Grey = true;
    // 5. Ticks of the list that does not belong to the kind.
    if (index != ArtProfile)
        for (Row& r : ProfileList.Rows)
            r.Ticked = false;
    if (index != ArtProfilordner)
        for (Row& r : FolderList.Rows)
            r.Ticked = false;
    // 6. A default name follows the kind; a name of the user's own stays.
    if (txtName.empty() || txtName == "Tolvane" || txtName == "Tolvane Scheduler" ||
        txtName == "Tolvane Service Tool") {
        // Only an empty or default name gets here. "Tolvane" becomes "Tolvane Scheduler" when the
        // scheduler is chosen, and is emptied for profiles and profile folders, which have no
        // default name.
        switch (index) {
        case ArtTolvane:
            txtName = "Tolvane";
            break;
        case ArtScheduler:
            txtName = "Tolvane Scheduler";
            break;
        case ArtServiceTool:
            txtName = "Tolvane Service Tool";
            break;
        default:
            txtName.clear();
        }
    }
    // The calls above may already have composed txtLink from a half-changed state; this last call
    // replaces it with the final one.
    ShowLink();
}

void clsShortcutCommandLine::optWie_Click(int index) {
    optWie = index;
    for (Box* b : {&chkEndfenster, &chkStartfenster, &chkKopiervorgangMinimiert}) {
        if (index == WieInfofenster)
            b->Enabled = true;
        else
            Clear(*b);
    }
    if (index == WieKopiervorschau) {
        // This order lets the rule of the first box clear and re-enable or disable its dependants
        // before the second is disabled for good.
        Clear(chkTolvaneBeenden);
        Clear(chkTolvaneBeendenOhneFehler);
        Clear(chkHardwareEntfernen);
    } else {
        chkTolvaneBeenden.Enabled = true;
        chkHardwareEntfernen.Enabled = true;
    }
    ShowLink();
}

void clsShortcutCommandLine::SetKopiermodus(int position) {
    // A position outside the list, such as -1 for no selection, keeps the previous mode.
    if (position >= 0 && position < 6) cboKopiermodus = position;
    ShowLink();
}

void clsShortcutCommandLine::SetComputerBeenden(int position) {
    if (position >= 0 && position < 8) cboComputerBeenden = position;
    ShowLink();
}

void clsShortcutCommandLine::SetTick(List clsShortcutCommandLine::*list, size_t row, bool ticked) {
    List& l = this->*list;
    if (row < l.Rows.size()) l.Rows[row].Ticked = ticked;
    ShowLink();
}

void clsShortcutCommandLine::cmdQuickSyncOrdner_Chosen(int index, const std::string& folder) {
    // The index is checked before the cast below, which would turn a negative one into a huge
    // array position.
    if (folder.empty() || index < 0 || index > 1) return;
    QuickSyncOrdner[static_cast<size_t>(index)] = folder;
    ShowLink();
}

std::string clsShortcutCommandLine::GetParameter(std::string& Schalter, std::string& Eintraege) const {
    Schalter.clear();
    Eintraege.clear();
    try {
        // Indexed by optWie, so the order must match the enum Wie; -1 leaves the switch part
        // empty.
        static const char* const kWie[] = {"-k", "-r", "-h", "-ra"};
        if (optWie >= 0 && optWie < 4) Schalter = kWie[optWie];
        // Assigns instead of appending: QuickSync replaces the way of running, while the switches
        // further down are added to it.
        if (chkQuickSyncStarten.Checked) Schalter = "-Q" + std::to_string(cboKopiermodus + 1);
        if (chkStartfenster.Checked) Schalter += " -s";
        if (chkEndfenster.Checked) Schalter += " -e";
        if (optArt == ArtScheduler) {
            Schalter = " -S";
            if (chkSchedulerAktivieren.Checked) Schalter += " -a";
        } else if (optArt == ArtServiceTool) {
            Schalter = " -ST";
        }
        if (chkProfilverkettungNichtVerwenden.Checked) Schalter += " -np";
        if (chkKopiervorgangMinimiert.Checked) Schalter += " -m";
        // The -XE box is tested first because both boxes are usually ticked together; only one of
        // the two switches is written. With the initial position 6 that is " -XE6".
        if (chkTolvaneBeendenOhneFehler.Checked)
            Schalter += " -XE" + std::to_string(cboComputerBeenden);
        else if (chkTolvaneBeenden.Checked)
            Schalter += " -X" + std::to_string(cboComputerBeenden);
        if (chkPCausschaltenErzwingen.Checked) Schalter += " -Xf";
        if (chkHardwareEntfernen.Checked) Schalter += " -rh";

        const size_t n = ProfilOrdner.size();
        if (optArt == ArtProfile) {
            // Row 0 stands for the profile folder itself and is skipped. The 4 cuts the ".pas"
            // ending; folders below are cut by 0 and keep their trailing "/".
            for (size_t i = 1; i < ProfileList.Rows.size(); ++i) {
                const Row& r = ProfileList.Rows[i];
                if (r.fo == 2 && r.Ticked) Eintraege += Quoted(Middle(r.pfad, n, 4));
            }
        } else if (optArt == ArtProfilordner) {
            for (size_t i = 1; i < FolderList.Rows.size(); ++i) {
                const Row& r = FolderList.Rows[i];
                if (r.fo == 1 && r.Ticked) Eintraege += Quoted(Middle(r.pfad, n, 0));
            }
        }
        // Replaces the items gathered above. Both folders are written, source first, and one not
        // yet chosen appears as "", so the target stays in second place.
        if (chkQuickSyncStarten.Checked) Eintraege = Quoted(QuickSyncOrdner[0]) + Quoted(QuickSyncOrdner[1]);
        return Schalter + Eintraege;
    } catch (const std::exception& e) {
        modMain::FehlerReport("GetParameter", "frmShortcut", e);
        // Both outputs are emptied too, so that a caller never sees a half-composed text.
        Schalter.clear();
        Eintraege.clear();
        return "";
    }
}

std::string clsShortcutCommandLine::DisplayLine(const std::string& programPath,
                                                const std::string& parameter) {
    const std::string program =
        programPath.find(' ') != std::string::npos ? "\"" + programPath + "\"" : programPath;
    // Trimming removes the separating blank when there are no arguments.
    return Trim(program + " " + parameter);
}

void clsShortcutCommandLine::ShowLink() {
    try {
        std::string s, e;
        txtLink = DisplayLine(ProgramPath, GetParameter(s, e));
    } catch (const std::exception& ex) {
        modMain::FehlerReport("ShowLink", "frmShortcut", ex);
    }
}

std::string clsShortcutCommandLine::CheckBeforeWrite() const {
    std::string s, e;
    GetParameter(s, e);
    // The 1 is the blank between program and arguments. Exactly 256 passes, 257 is refused.
    // Characters are counted, so an umlaut weighs one although it takes two bytes.
    const size_t length = CharCount(ProgramPath) + 1 + CharCount(s) + CharCount(e);
    if (length > 256)
        return TL(
            437,
            "Pfad und Parameter Ihrer Verknüpfung besitzen eine Gesamtlänge von %1 Zeichen und überschreiten "
            "somit die maximale Länge von 256 Zeichen.",
            length);
    // An item is passed between double quotes and the command line knows no escape: a double
    // quote inside one would end it early and turn the rest of the name into switches.
    auto quoteIn = [](const std::string& t) { return t.find('"') != std::string::npos; };
    std::vector<std::string> items;
    // Mirrors GetParameter: with QuickSync ticked the two folders are the items, and the ticks of
    // the lists do not matter.
    if (chkQuickSyncStarten.Checked) items = {QuickSyncOrdner[0], QuickSyncOrdner[1]};
    const List* l = optArt == ArtProfile ? &ProfileList : optArt == ArtProfilordner ? &FolderList : nullptr;
    if (l && !chkQuickSyncStarten.Checked)
        for (size_t i = 1; i < l->Rows.size(); ++i)
            if (l->Rows[i].Ticked) items.push_back(l->Rows[i].pfad);
    for (const std::string& item : items)
        if (quoteIn(item))
            return TL(20004,
                      "Der Pfad '%1' enthält ein Anführungszeichen und kann nicht in eine Kommandozeile "
                      "geschrieben werden.",
                      item);
    return "";
}
