// The floor of a run with nothing to do: the least a comparison of trees can do, list every
// folder (getdents through readdir) and take the status of every entry (fstatat in its folder,
// not following links), on THREADS threads that take folders from one queue shared by all the
// trees given. Nothing is compared or kept: the yardstick the program's runs with nothing to do
// are measured against, not a tool to use. Prints the number of entries.
//
//   floor_walk [-t THREADS] TREE...   THREADS: default the processors online, at most 8
//                                     (the program's rule for its listing threads)
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static char** g_schlange; // folders still to list
static size_t g_anzahl, g_platz;
static int g_offen; // folders being listed
static long g_eintraege;
static pthread_mutex_t g_m = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t g_c = PTHREAD_COND_INITIALIZER;

static void Hinein(char* pfad) { // under the lock
    if (g_anzahl == g_platz) {
        g_platz = g_platz ? g_platz * 2 : 1024;
        g_schlange = realloc(g_schlange, g_platz * sizeof *g_schlange);
    }
    g_schlange[g_anzahl++] = pfad;
}

static void* Arbeiter(void* unbenutzt) {
    (void)unbenutzt;
    char** unter = NULL;
    size_t platz = 0;
    pthread_mutex_lock(&g_m);
    for (;;) {
        while (g_anzahl == 0 && g_offen > 0)
            pthread_cond_wait(&g_c, &g_m);
        if (g_anzahl == 0) break;
        char* pfad = g_schlange[--g_anzahl];
        ++g_offen;
        pthread_mutex_unlock(&g_m);
        size_t n = 0;
        long eintraege = 0;
        DIR* d = opendir(pfad);
        if (d) {
            const size_t l = strlen(pfad);
            struct dirent* e;
            while ((e = readdir(d))) {
                if (e->d_name[0] == '.' && (!e->d_name[1] || (e->d_name[1] == '.' && !e->d_name[2]))) continue;
                struct stat st;
                if (fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
                ++eintraege;
                if (!S_ISDIR(st.st_mode)) continue;
                const size_t ln = strlen(e->d_name);
                char* u = malloc(l + ln + 2);
                memcpy(u, pfad, l);
                u[l] = '/';
                memcpy(u + l + 1, e->d_name, ln + 1);
                if (n == platz) platz = platz ? platz * 2 : 64, unter = realloc(unter, platz * sizeof *unter);
                unter[n++] = u;
            }
            closedir(d);
        }
        free(pfad);
        pthread_mutex_lock(&g_m);
        for (size_t i = 0; i < n; ++i)
            Hinein(unter[i]);
        g_eintraege += eintraege;
        --g_offen;
        if (n > 0 || (g_anzahl == 0 && g_offen == 0)) pthread_cond_broadcast(&g_c);
    }
    pthread_mutex_unlock(&g_m);
    free(unter);
    return NULL;
}

int main(int argc, char** argv) {
    long faeden = sysconf(_SC_NPROCESSORS_ONLN);
    if (faeden > 8) faeden = 8;
    int a = 1;
    if (argc > 2 && strcmp(argv[1], "-t") == 0) faeden = atol(argv[2]), a = 3;
    if (faeden < 1) faeden = 1;
    if (a >= argc) {
        fprintf(stderr, "usage: floor_walk [-t THREADS] TREE...\n");
        return 2;
    }
    for (; a < argc; ++a)
        Hinein(strdup(argv[a]));
    pthread_t* t = calloc((size_t)faeden, sizeof *t);
    for (long i = 0; i < faeden; ++i)
        pthread_create(&t[i], NULL, Arbeiter, NULL);
    for (long i = 0; i < faeden; ++i)
        pthread_join(t[i], NULL);
    printf("%ld entries\n", g_eintraege);
    return 0;
}
