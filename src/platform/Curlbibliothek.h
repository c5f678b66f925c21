// libcurl, opened the first time a download or a mail needs it instead of at every start: with
// the TLS, LDAP, Kerberos and SSH libraries it brings, it would be a fifth of the start-up of a
// command-line run that never goes on the network. The calls are libcurl's own, in this namespace.
#pragma once

#include <curl/curl.h>

#include <string>

namespace Curl {

struct Funktionen {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_perform) easy_perform;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_free) free;
    decltype(&::curl_url) url;
    decltype(&::curl_url_cleanup) url_cleanup;
    decltype(&::curl_url_set) url_set;
    decltype(&::curl_url_get) url_get;
    decltype(&::curl_mime_init) mime_init;
    decltype(&::curl_mime_free) mime_free;
    decltype(&::curl_mime_addpart) mime_addpart;
    decltype(&::curl_mime_data) mime_data;
    decltype(&::curl_mime_filedata) mime_filedata;
    decltype(&::curl_mime_filename) mime_filename;
    decltype(&::curl_mime_type) mime_type;
    decltype(&::curl_mime_encoder) mime_encoder;
    decltype(&::curl_mime_headers) mime_headers;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
};

// The library's functions, opened once per process; nullptr when it cannot be opened (Fehler()
// says why). Every handle comes from easy_init() or url(), which give nullptr then, so the other
// calls are only reached with the library open.
const Funktionen* Laden();
std::string Fehler();

inline CURLcode global_init(long flags) {
    const Funktionen* f = Laden();
    return f ? f->global_init(flags) : CURLE_FAILED_INIT;
}
inline CURL* easy_init() {
    const Funktionen* f = Laden();
    return f ? f->easy_init() : nullptr;
}
inline CURLU* url() {
    const Funktionen* f = Laden();
    return f ? f->url() : nullptr;
}
template <class T> CURLcode easy_setopt(CURL* c, CURLoption option, T wert) {
    return Laden()->easy_setopt(c, option, wert);
}
template <class T> CURLcode easy_getinfo(CURL* c, CURLINFO info, T wert) {
    return Laden()->easy_getinfo(c, info, wert);
}
inline CURLcode easy_perform(CURL* c) {
    return Laden()->easy_perform(c);
}
inline void easy_cleanup(CURL* c) {
    Laden()->easy_cleanup(c);
}
inline const char* easy_strerror(CURLcode rc) {
    return Laden()->easy_strerror(rc);
}
inline void free(void* p) {
    if (p) Laden()->free(p);
}
inline void url_cleanup(CURLU* u) {
    Laden()->url_cleanup(u);
}
inline CURLUcode url_set(CURLU* u, CURLUPart teil, const char* text, unsigned int flags) {
    return Laden()->url_set(u, teil, text, flags);
}
inline CURLUcode url_get(CURLU* u, CURLUPart teil, char** text, unsigned int flags) {
    return Laden()->url_get(u, teil, text, flags);
}
inline curl_mime* mime_init(CURL* c) {
    return Laden()->mime_init(c);
}
inline void mime_free(curl_mime* m) {
    Laden()->mime_free(m);
}
inline curl_mimepart* mime_addpart(curl_mime* m) {
    return Laden()->mime_addpart(m);
}
inline CURLcode mime_data(curl_mimepart* t, const char* data, size_t size) {
    return Laden()->mime_data(t, data, size);
}
inline CURLcode mime_filedata(curl_mimepart* t, const char* pfad) {
    return Laden()->mime_filedata(t, pfad);
}
inline CURLcode mime_filename(curl_mimepart* t, const char* name) {
    return Laden()->mime_filename(t, name);
}
inline CURLcode mime_type(curl_mimepart* t, const char* typ) {
    return Laden()->mime_type(t, typ);
}
inline CURLcode mime_encoder(curl_mimepart* t, const char* kodierung) {
    return Laden()->mime_encoder(t, kodierung);
}
inline CURLcode mime_headers(curl_mimepart* t, curl_slist* kopf, int eigen) {
    return Laden()->mime_headers(t, kopf, eigen);
}
// Appending needs the library; the lists are only built for a mail whose handle exists.
inline curl_slist* slist_append(curl_slist* liste, const char* text) {
    return Laden()->slist_append(liste, text);
}
inline void slist_free_all(curl_slist* liste) {
    Laden()->slist_free_all(liste);
}

} // namespace Curl
