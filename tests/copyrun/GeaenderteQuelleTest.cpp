// A source file that another program rewrites while it is copied: the copy is made again under
// the retry rules or reported as failed, never kept as a good copy.
#include "LaufTestSupport.h"

#include "platform/RunContext.h"
#include "preview/Report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

using namespace lauftest;
using testsupport::Exists;
using testsupport::ReadFile;

namespace {

// Copies in small steps; after the first one a writer thread rewrites the source in place with
// content of the same size and puts its modification time back, as a program that saves in place
// and keeps the date would.
class Umschreiber : public Dateizugriff {
  public:
    std::string pfad, neu;
    bool getan = false;

    int Klonen(int, int) override {
        errno = EOPNOTSUPP;
        return -1;
    }
    ssize_t BereichKopieren(int von, int nach, size_t n) override {
        const ssize_t r = Dateizugriff::BereichKopieren(von, nach, std::min<size_t>(n, 4096));
        Umschreiben();
        return r;
    }
    ssize_t Schreiben(int fd, const void* p, size_t n) override {
        const ssize_t r = Dateizugriff::Schreiben(fd, p, n);
        Umschreiben();
        return r;
    }

  private:
    void Umschreiben() {
        if (getan) return;
        getan = true;
        std::thread schreiber([this] {
            const int fd = ::open(pfad.c_str(), O_WRONLY | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::pwrite(fd, neu.data(), neu.size(), 0), static_cast<ssize_t>(neu.size()));
            ::close(fd);
            const timespec t[2] = {{T0, 0}, {T0, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, pfad.c_str(), t, 0), 0);
        });
        schreiber.join();
    }
};

} // namespace

TEST_F(LaufTest, FileRewrittenWhileItIsCopiedIsCopiedAgainOrReportedNeverKeptTorn) {
    const std::string alt(64 * 1024, 'a'), neu(64 * 1024, 'n');
    struct Fall {
        const char* routine;
        int versuche;
        int modus;
    };
    int n = 0;
    for (const Fall f : {Fall{"0", 2, 0}, Fall{"2", 2, 0}, Fall{"0", 1, 0}, Fall{"2", 1, 0}, Fall{"0", 2, 3},
                         Fall{"0", 1, 3}}) {
        const std::string fall = std::string("routine ") + f.routine + " attempts " + std::to_string(f.versuche) +
                                 " mode " + std::to_string(f.modus);
        const std::string q = tmp_ / ("q" + std::to_string(++n)), z = tmp_ / ("z" + std::to_string(n));
        Datei(q + "/doc.bin", alt);
        testsupport::MakeDirs(z);
        const std::string p = Profil("Umschreiben" + std::to_string(n), q, z,
                                     std::string("Kopierroutine=") + f.routine +
                                         "\nKopierroutineCbytes=4096\nKopierversuche=" +
                                         std::to_string(f.versuche) + "\nKopierversucheAbstand=1\n",
                                     f.modus);
        auto zugriff = std::make_shared<Umschreiber>();
        zugriff->pfad = q + "/doc.bin";
        zugriff->neu = neu;
        auto kv = Fenster();
        kv->SetDateizugriff(zugriff);
        CStringCollection liste;
        liste.Add(p);
        host_.logLines.clear();
        const int32_t ergebnis = kv->Start_Kopiervorgang({liste, false});
        ASSERT_TRUE(zugriff->getan) << fall;
        if (f.versuche > 1) {
            EXPECT_EQ(ergebnis, 0) << fall;
            EXPECT_EQ(ReadFile(z + "/doc.bin"), neu) << fall;
        } else {
            EXPECT_NE(ergebnis, 0) << fall;
            EXPECT_FALSE(Exists(z + "/doc.bin")) << fall;
            bool gemeldet = false;
            for (const auto& zeile : host_.logLines)
                gemeldet = gemeldet || zeile.find("[SourceChanged]") != std::string::npos;
            EXPECT_TRUE(gemeldet) << fall;
        }
        EXPECT_EQ(Baum(z).size(), Exists(z + "/doc.bin") ? 1u : 0u) << fall << ": no temporary file stays";
        // The next run without a writer brings the file as it is now.
        EXPECT_EQ(Lauf({p}), 0) << fall;
        EXPECT_EQ(ReadFile(z + "/doc.bin"), neu) << fall;
        EXPECT_EQ(ReadFile(q + "/doc.bin"), neu) << fall;
    }
}
