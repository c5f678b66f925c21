// The floor of a first copy: the least a copy of a tree can do and still leave no half-written
// file under a target's name after a crash. One thread walks the source (readdir only) and makes
// every target folder first; then THREADS threads take whole folders, one at a time, and copy
// each file of it into a temporary name in its target folder (created exclusively with the
// file's mode), copy_file_range, futimens, close, rename to its name. The folders get their
// dates at the end, and sync writes everything to the disk. No checks, no log, no progress: the
// yardstick the program's first copy is measured against, not a copier to use.
//
//   floor_copy SOURCE TARGET [THREADS]   THREADS: default the processors online, at most 8
//                                        (the program's rule for its copy workers)
#define _GNU_SOURCE
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

typedef struct {
    char* quelle; // both ending in '/'
    char* ziel;
    char** namen; // its regular files
    size_t anzahl, platz;
    struct stat st; // the source folder's status (for its dates at the end)
} Ordner;

static Ordner* g_ordner;
static size_t g_anzahl, g_platz;
static atomic_size_t g_naechster;
static atomic_long g_fehler;

static char* Verbinden(const char* a, const char* b, const char* ende) {
    const size_t la = strlen(a), lb = strlen(b), le = strlen(ende);
    char* p = malloc(la + lb + le + 1);
    memcpy(p, a, la);
    memcpy(p + la, b, lb);
    memcpy(p + la + lb, ende, le + 1);
    return p;
}

static void Fehler(const char* was, const char* pfad) {
    fprintf(stderr, "floor_copy: %s %s: %s\n", was, pfad, strerror(errno));
    atomic_fetch_add(&g_fehler, 1);
}

// Lists `quelle` (readdir, d_type), makes the target folder `ziel` and the folders below.
static void Gehen(const char* quelle, const char* ziel) {
    if (mkdir(ziel, 0700) != 0 && errno != EEXIST) {
        Fehler("mkdir", ziel);
        return;
    }
    DIR* d = opendir(quelle);
    if (!d) {
        Fehler("opendir", quelle);
        return;
    }
    if (g_anzahl == g_platz) {
        g_platz = g_platz ? g_platz * 2 : 1024;
        g_ordner = realloc(g_ordner, g_platz * sizeof *g_ordner);
    }
    const size_t ich = g_anzahl++;
    Ordner* o = &g_ordner[ich];
    memset(o, 0, sizeof *o);
    o->quelle = strdup(quelle);
    o->ziel = strdup(ziel);
    fstat(dirfd(d), &o->st);
    size_t unterPlatz = 0, unterAnzahl = 0;
    char** unter = NULL;
    struct dirent* e;
    while ((e = readdir(d))) {
        if (e->d_name[0] == '.' && (!e->d_name[1] || (e->d_name[1] == '.' && !e->d_name[2]))) continue;
        unsigned char typ = e->d_type;
        if (typ == DT_UNKNOWN) {
            struct stat st;
            if (fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            typ = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        if (typ == DT_DIR) {
            if (unterAnzahl == unterPlatz) unterPlatz = unterPlatz ? unterPlatz * 2 : 16, unter = realloc(unter, unterPlatz * sizeof *unter);
            unter[unterAnzahl++] = strdup(e->d_name);
        } else if (typ == DT_REG) {
            o = &g_ordner[ich];
            if (o->anzahl == o->platz) o->platz = o->platz ? o->platz * 2 : 32, o->namen = realloc(o->namen, o->platz * sizeof *o->namen);
            o->namen[o->anzahl++] = strdup(e->d_name);
        }
    }
    closedir(d);
    for (size_t i = 0; i < unterAnzahl; ++i) {
        char* q = Verbinden(quelle, unter[i], "/");
        char* z = Verbinden(ziel, unter[i], "/");
        Gehen(q, z);
        free(q);
        free(z);
        free(unter[i]);
    }
    free(unter);
}

static void Datei(int qd, int zd, const char* name, const char* ordner) {
    const int q = openat(qd, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (q < 0) return Fehler("open", name);
    struct stat st;
    if (fstat(q, &st) != 0) {
        close(q);
        return Fehler("fstat", name);
    }
    char* temp = Verbinden(".", name, ".floortmp");
    const int z = openat(zd, temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777);
    if (z < 0) {
        close(q);
        free(temp);
        return Fehler("create in", ordner);
    }
    off_t rest = st.st_size;
    while (rest > 0) {
        const ssize_t n = copy_file_range(q, NULL, z, NULL, (size_t)rest, 0);
        if (n <= 0) {
            if (n < 0) Fehler("copy_file_range", name);
            break;
        }
        rest -= n;
    }
    const struct timespec zeiten[2] = {st.st_atim, st.st_mtim};
    futimens(z, zeiten);
    close(q);
    close(z);
    if (renameat(zd, temp, zd, name) != 0) Fehler("rename in", ordner);
    free(temp);
}

static void* Arbeiter(void* unbenutzt) {
    (void)unbenutzt;
    for (;;) {
        const size_t i = atomic_fetch_add(&g_naechster, 1);
        if (i >= g_anzahl) return NULL;
        const Ordner* o = &g_ordner[i];
        if (o->anzahl == 0) continue;
        const int qd = open(o->quelle, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int zd = open(o->ziel, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (qd >= 0 && zd >= 0)
            for (size_t k = 0; k < o->anzahl; ++k)
                Datei(qd, zd, o->namen[k], o->ziel);
        else
            Fehler("open folder", o->quelle);
        if (qd >= 0) close(qd);
        if (zd >= 0) close(zd);
    }
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: floor_copy SOURCE TARGET [THREADS]\n");
        return 2;
    }
    long faeden = argc > 3 ? atol(argv[3]) : sysconf(_SC_NPROCESSORS_ONLN);
    if (argc <= 3 && faeden > 8) faeden = 8;
    if (faeden < 1) faeden = 1;
    char* q = Verbinden(argv[1], argv[1][strlen(argv[1]) - 1] == '/' ? "" : "/", "");
    char* z = Verbinden(argv[2], argv[2][strlen(argv[2]) - 1] == '/' ? "" : "/", "");
    Gehen(q, z);
    pthread_t* t = calloc((size_t)faeden, sizeof *t);
    for (long i = 0; i < faeden; ++i)
        pthread_create(&t[i], NULL, Arbeiter, NULL);
    for (long i = 0; i < faeden; ++i)
        pthread_join(t[i], NULL);
    // The folders' dates last, the deepest first (a file made in a folder changes its date).
    for (size_t i = g_anzahl; i-- > 0;) {
        const struct timespec zeiten[2] = {g_ordner[i].st.st_atim, g_ordner[i].st.st_mtim};
        chmod(g_ordner[i].ziel, g_ordner[i].st.st_mode & 07777);
        utimensat(AT_FDCWD, g_ordner[i].ziel, zeiten, 0);
    }
    sync();
    return atomic_load(&g_fehler) ? 1 : 0;
}
