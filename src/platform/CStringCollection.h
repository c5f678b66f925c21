#pragma once
// An ordered collection of entries (key, item text, 32-bit tag). Positions are 1-based; keys
// compare case-insensitively unless told otherwise; keyed look-up is a hash look-up.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

class CStringCollection {
public:
    struct Entry {
        std::string key;
        std::string item;
        int32_t tag = 0;
    };

    // Raised for a duplicate key (number 8) or a missing entry while RaiseError is on.
    struct Error : std::runtime_error {
        int number;
        Error(int n, const std::string& what) : std::runtime_error(what), number(n) {}
    };

    explicit CStringCollection(bool caseSensitiveKeys = false) : caseSensitive_(caseSensitiveKeys) {}

    // Adds an entry and returns its position; 0 (and no change) when the key exists, with the
    // out-arguments describing that entry, or error 8 while RaiseError is on. An empty key is
    // never a duplicate. `before`/`after` are 1-based positions (0: not given). `sorted` inserts in
    // case-insensitive item order after the last equal item.
    long Add(const std::string& item, const std::string& key = "", int32_t tag = 0, long before = 0, long after = 0,
             bool sorted = false, int32_t* dupTag = nullptr, long* dupIndex = nullptr, std::string* dupItem = nullptr);

    std::string Item(long position) const;
    std::string Item(const std::string& key) const;
    void SetItem(const std::string& key, const std::string& item);
    int32_t Tag(long position) const;
    int32_t Tag(const std::string& key) const; // -1 for a missing entry
    void SetTag(const std::string& key, int32_t tag);
    void SetTag(long position, int32_t tag);
    void ChangeValues(const std::string& key, const std::string& item, int32_t tag);
    void Remove(const std::string& key); // no-op when missing
    void Remove(long position);          // closes the gap
    bool ExistKey(const std::string& key) const;
    long IndexOf(const std::string& key) const; // 0 when missing
    std::string Key(long position) const;
    long Count() const { return static_cast<long>(entries_.size()); }
    void Clear();

    bool AllowDuplicate = false;
    bool RaiseError = true;

    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::string Fold(const std::string& key) const;
    void Reindex(size_t from);
    const Entry* Find(const std::string& key) const;
    Entry* FindMutable(const std::string& key);
    bool ValidPosition(long position) const { return position >= 1 && position <= Count(); }

    bool caseSensitive_;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_; // folded key → 0-based position
};
