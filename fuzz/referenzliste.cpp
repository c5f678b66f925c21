// Reference lists (".ar2"): any file's text loads into a list or ends the loading with a reason,
// and what was loaded below the profile's folders is written to a file and read back from it with
// the same keys and dates, whatever bytes its names hold. (Entries below folders that the file names but the
// profile no longer has are loaded and dropped on writing.)
#include "Umgebung.h"
#include "referencelist/Referenzliste.h"

#include <map>

namespace {

const std::vector<Referenzliste::Ordnerpaar> kPaare = {{"/quelle/daten", "/ziel/daten/"}, {"/q2/", "/z2"}};

std::map<std::string, std::string> Eintraege(const Referenzliste& liste) {
    std::map<std::string, std::string> out;
    liste.ForEach([&](long p) {
        const std::string key = liste.Key(p);
        for (const char* root : {"/quelle/daten/", "/ziel/daten/", "/q2/", "/z2/"})
            if (key.starts_with(root)) out[key] = Referenzliste::NumberText(liste.Date(p));
    });
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string datei = fuzz::Umgebung() + "/Fuzz.ar2", neu = fuzz::Umgebung() + "/Neu.ar2";
    // Small pieces reach the piece boundaries with small inputs (the list reads the same
    // wherever they fall) and spare mapping the usual 256 KB per input.
    Referenzliste::SetLesestueck(4096);

    Referenzliste liste;
    liste.LadenText(std::string_view(reinterpret_cast<const char*>(data), size), datei, kPaare,
                    Referenzliste::Form::Laufliste);
    // Every entry is written (tag 0), then read again.
    liste.ForEach([&](long p) { liste.SetTag(p, 0); });
    const auto vorher = Eintraege(liste);
    if (!liste.Speichern(neu, kPaare, Referenzliste::Form::Laufliste).empty()) std::abort();
    Referenzliste wieder;
    if (!wieder.Laden(neu, kPaare, Referenzliste::Form::Laufliste).empty()) std::abort();
    if (Eintraege(wieder) != vorher) std::abort();
    return 0;
}
