#include "foundation/storage/StorageWriter.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/storage/CaughtException.h"
#include "foundation/storage/StorageFormatException.h"
#include "foundation/storage/StorageHash.h"
#include "foundation/storage/StorageList.h"
#include "foundation/storage/StorageMap.h"
#include "foundation/values/Utf8.h"

namespace kor {

// Strings already written in this run -> their table index. Most strings of a save are met once
// (ids, names, texts) and the others are a few keys met over and over, so the table is built for a
// quick "not there": each bucket keeps, beside the head of its chain, a 32-bit filter of its
// strings (two bits each), and a new string costs the one cache line of its bucket. Only a string
// the filter may know walks its chain. Keys have a shortcut: records of one kind repeat their keys
// in the same order, so the table remembers which key followed a key last time and tries that one
// before hashing.
// Long strings (descriptions, texts) are entered under a hash of a few of their words only
// (HashTextSample), as hashing all of their bytes was most of what the table cost them; an equal
// string reads the same words and still finds them. See FindOrAddSampled for strings that share
// a sample without being equal.
// The strings are views into the tree (no copies), which does not change while it is written.
class StorageWriter::StringTable {
public:
    static constexpr std::uint32_t npos = std::numeric_limits<std::uint32_t>::max();

    StringTable() : _buckets(InitialBuckets, Bucket{0, 0}) {
        _followers.fill(Follower{npos, npos, 0, 0});
        _recent.fill(Recent{0, 0, npos, npos});
    }

    std::uint32_t Size() const { return _count; }

    // Strings longer than this are looked up with FindOrAddSampled. The sample reads 8 words
    // whatever the length, but a new string then needs a UTF-8 pass of its own, which the full
    // hash does on the way: measured, the two cost about the same from 48 to 64 bytes, and the
    // full hash only grows from there. The lower bound also lets the compiler cut the full hash's
    // loops down to what the short strings (most of a save's) need.
    static constexpr std::size_t SampledLength = 48;
    static_assert(SampledLength >= storage_detail::SampledTextMinimum);
    // How many distinct strings of one length may share a sampled hash before their group is
    // crowded (see FindOrAddSampled): each lookup in the group compares the string with all of
    // them, while crowding costs each of them one full hash, once.
    static constexpr std::uint32_t MaxSampleGroup = 4;

    // The index of an earlier equal string, or adds the string and returns npos.
    std::uint32_t FindOrAdd(std::string_view text, std::uint64_t hash) {
        Bucket& bucket = BucketOf(hash);
        std::uint32_t bits = FilterBits(hash);
        if ((bucket.filter & bits) == bits) {
            for (std::uint32_t at = bucket.head; at != 0;) {
                const Entry& entry = At(at - 1);
                if (entry.hash == hash && entry.size == text.size() &&
                    storage_detail::SameBytes(entry.bytes, text.data(), text.size()))
                    return at - 1;
                at = entry.next;
            }
        }
        bucket.filter |= bits;
        Add(text, hash, bucket);
        return npos;
    }

    // FindOrAdd for a string longer than SampledLength, under its sampled hash. Distinct strings
    // of one length often share a sample (fixed-width texts, texts from one template), and each
    // lookup compares a string with every member of its group: so a group holds at most
    // MaxSampleGroup strings. The string that would make it larger crowds it, and from then on the
    // group's strings are entered under their full hash, which tells them apart. One member stays
    // under the sample, marked: a lookup in the group meets it first and learns from it that the
    // rest are under their full hashes.
    std::uint32_t FindOrAddSampled(std::string_view text, std::uint64_t sample) {
        Bucket& bucket = BucketOf(sample);
        std::uint32_t bits = FilterBits(sample);
        if ((bucket.filter & bits) == bits) {
            std::uint32_t alike = 0;
            for (std::uint32_t at = bucket.head; at != 0;) {
                const Entry& entry = At(at - 1);
                if (entry.hash == sample && entry.size == text.size()) {
                    if (storage_detail::SameBytes(entry.bytes, text.data(), text.size())) return at - 1;
                    if (!_crowded.empty() && _crowded.contains(at - 1)) return FindOrAdd(text, FullHash(text));
                    ++alike;
                }
                at = entry.next;
            }
            if (alike >= MaxSampleGroup) {
                Crowd(bucket, sample, text.size());
                return FindOrAdd(text, FullHash(text));
            }
        }
        bucket.filter |= bits;
        Add(text, sample, bucket);
        return npos;
    }

    // The key that followed the previous key last time, when it is this one (as the two words of
    // its entry); else npos.
    std::uint32_t GuessKey(storage_detail::ShortWords key) const {
        const Follower& follower = _followers[_lastKey & (FollowerSlots - 1)];
        if (follower.key != _lastKey || follower.next == npos || follower.first != key.first ||
            follower.second != key.second)
            return npos;
        return follower.next;
    }
    // The key just written has this table index; `key`: its entry's words, if it was not guessed.
    void KeyGuessed(std::uint32_t index) { _lastKey = index; }
    void KeyWritten(std::uint32_t index, storage_detail::ShortWords key) {
        _followers[_lastKey & (FollowerSlots - 1)] = Follower{_lastKey, index, key.first, key.second};
        _lastKey = index;
    }

    // Short strings met again and again (types, states, tags: a few distinct values among many
    // records) are looked up in a small cache of their bytes, without hashing them or walking the
    // table. RecentLength bytes or fewer.
    static constexpr std::size_t RecentLength = 16;
    struct ShortText {
        storage_detail::ShortWords words;  // every byte of the text, zeros after it
        std::uint32_t size;
    };
    static ShortText Short(std::string_view text) {
        return ShortText{storage_detail::PackShort(text.data(), text.size()), static_cast<std::uint32_t>(text.size())};
    }
    // The index of a short text in the cache, or npos.
    std::uint32_t FindRecent(const ShortText& text) const {
        const Recent& recent = _recent[RecentSlot(text)];
        if (recent.size == text.size && recent.first == text.words.first && recent.last == text.words.second)
            return recent.index;
        return npos;
    }
    void RememberRecent(const ShortText& text, std::uint32_t index) {
        _recent[RecentSlot(text)] = Recent{text.words.first, text.words.second, text.size, index};
    }

private:
    // Room for 32,768 strings before the first rebuild: a late game's save has tens of thousands,
    // and clearing this many buckets (128 KB, a few microseconds) costs a small tree less than a
    // rebuild costs a large one.
    static constexpr std::size_t InitialBuckets = 16384;
    static constexpr std::size_t FollowerSlots = 256;

    struct Bucket {
        std::uint32_t head;    // table index + 1 of the chain's first string (the newest); 0: none
        std::uint32_t filter;  // FilterBits of every string in the chain
    };
    struct Entry {
        const char* bytes;
        std::uint32_t size;
        std::uint32_t next;  // table index + 1 of the next string in the bucket; 0 ends the chain
        std::uint64_t hash;
    };
    struct Follower {
        std::uint32_t key;   // a key's table index (npos: the start of the run)
        std::uint32_t next;  // the key that followed it last time (npos: none yet)
        std::uint64_t first;  // and the words of its entry, so that a guess is checked in two compares
        std::uint64_t second;
    };

    static std::uint64_t FullHash(std::string_view text) { return storage_detail::HashText(text).hash; }

    // A new string under this hash, at the head of its bucket's chain (the caller set its filter
    // bits). A rebuild may follow, so the caller's bucket reference is stale afterwards.
    [[gnu::always_inline]] void Add(std::string_view text, std::uint64_t hash, Bucket& bucket) {
        // The next entry's place is kept as a pointer: finding it from the count (the chunk, then
        // the entry in it) was a good part of what a new string cost the table.
        if (_free == _chunkEnd) NewChunk();
        *_free++ = Entry{text.data(), static_cast<std::uint32_t>(text.size()), bucket.head, hash};
        bucket.head = ++_count;
        if (_count > _growAt) Grow();
    }
    [[gnu::noinline]] void NewChunk() {
        _chunks.push_back(std::make_unique_for_overwrite<Entry[]>(ChunkSize));
        _free = _chunks.back().get();
        _chunkEnd = _free + ChunkSize;
    }

    // Marks the first string of the bucket's chain with this sample and size and moves the others
    // to the chains of their full hashes. (An entry already under its full hash that happens to
    // equal the sample moves too, back into the same chain: every entry stays where its own hash
    // leads, so no lookup can miss it.)
    void Crowd(Bucket& bucket, std::uint64_t sample, std::size_t size) {
        std::uint32_t moved = 0;  // the entries taken out (index + 1), linked through their `next`
        bool marked = false;
        for (std::uint32_t* link = &bucket.head; *link != 0;) {
            Entry& entry = At(*link - 1);
            if (entry.hash != sample || entry.size != size) {
                link = &entry.next;
            } else if (!marked) {
                _crowded.insert(*link - 1);
                marked = true;
                link = &entry.next;
            } else {
                std::uint32_t at = *link;
                *link = entry.next;
                entry.next = moved;
                moved = at;
            }
        }
        while (moved != 0) {
            Entry& entry = At(moved - 1);
            std::uint32_t next = entry.next;
            entry.hash = FullHash(std::string_view(entry.bytes, entry.size));
            Link(entry, moved);
            moved = next;
        }
    }

    // Buckets are chosen by the low bits of the hash (far fewer than 32 of them), filter bits by
    // the high ones.
    Bucket& BucketOf(std::uint64_t hash) { return _buckets[hash & (_buckets.size() - 1)]; }
    static std::uint32_t FilterBits(std::uint64_t hash) {
        return (std::uint32_t{1} << ((hash >> 54) & 31)) | (std::uint32_t{1} << ((hash >> 59) & 31));
    }
    // Puts the entry (table index + 1: `at`) at the head of its hash's chain.
    void Link(Entry& entry, std::uint32_t at) {
        Bucket& bucket = BucketOf(entry.hash);
        entry.next = bucket.head;
        bucket.head = at;
        bucket.filter |= FilterBits(entry.hash);
    }

    // At most two strings per bucket on average, so at most a few of a filter's 32 bits are set;
    // growing four times over keeps the rebuilds few.
    [[gnu::noinline]] void Grow() {
        _buckets.assign(_buckets.size() * 4, Bucket{0, 0});
        _growAt = 2 * static_cast<std::uint32_t>(_buckets.size());
        for (std::uint32_t i = 0; i < _count; ++i) Link(At(i), i + 1);
    }

    std::vector<Bucket> _buckets;
    // The strings in blocks of ChunkSize that never move, so the table grows without copying.
    static constexpr std::uint32_t ChunkSize = 4096;
    Entry& At(std::uint32_t index) { return _chunks[index / ChunkSize][index % ChunkSize]; }
    const Entry& At(std::uint32_t index) const { return _chunks[index / ChunkSize][index % ChunkSize]; }

    struct Recent {
        std::uint64_t first;
        std::uint64_t last;
        std::uint32_t size;  // npos in a slot never used
        std::uint32_t index;
    };
    static constexpr std::size_t RecentSlots = 256;
    static std::size_t RecentSlot(const ShortText& text) {
        return storage_detail::Mix64((text.words.first * 0x9E3779B97F4A7C15ull) ^ text.words.second ^ text.size) &
               (RecentSlots - 1);
    }
    std::array<Recent, RecentSlots> _recent;

    std::vector<std::unique_ptr<Entry[]>> _chunks;
    Entry* _free = nullptr;  // the next entry of the newest chunk
    Entry* _chunkEnd = nullptr;
    std::uint32_t _count = 0;
    std::uint32_t _growAt = 2 * InitialBuckets;  // the count past which the buckets are rebuilt
    // A small cache keyed by the previous key's index (a collision only costs a normal lookup).
    std::array<Follower, FollowerSlots> _followers;
    std::uint32_t _lastKey = npos;
    // The marked member of each crowded group, by table index (see FindOrAddSampled).
    std::unordered_set<std::uint32_t> _crowded;
};

namespace {

[[noreturn]] void Fail(StorageKind kind, const std::string& reason) {
    throw CaughtException(KindName(kind), std::make_exception_ptr(StorageFormatException(reason)));
}

// Each byte that does not start a well-formed sequence becomes U+FFFD.
std::string RepairUtf8(std::string_view text) {
    std::string repaired;
    repaired.reserve(text.size() + 16);
    std::size_t offset = 0;
    while (offset < text.size()) {
        std::size_t good = Utf8::FindInvalid(text.substr(offset));
        repaired.append(text.substr(offset, good));
        offset += good;
        if (offset < text.size()) {
            Utf8::Append(repaired, Utf8::ReplacementCharacter);
            ++offset;
        }
    }
    return repaired;
}

// The value's bytes, most significant first.
template <class T>
void PutBigEndian(std::uint8_t* out, T value) {
    if constexpr (sizeof(T) == 1) {
        *out = static_cast<std::uint8_t>(value);
    } else if constexpr (std::endian::native == std::endian::little) {
        if constexpr (sizeof(T) == 2) value = static_cast<T>(__builtin_bswap16(value));
        if constexpr (sizeof(T) == 4) value = static_cast<T>(__builtin_bswap32(value));
        if constexpr (sizeof(T) == 8) value = static_cast<T>(__builtin_bswap64(value));
        std::memcpy(out, &value, sizeof(T));
    } else {
        std::memcpy(out, &value, sizeof(T));
    }
}

// Copies a string's bytes into the output; the short ones (most of a save's) without a call,
// by the reader's short copy (its ASCII answer is not needed here: the compiler drops it).
inline void CopyBytes(std::uint8_t* out, const char* bytes, std::size_t size) {
    if (size > storage_detail::ShortCopyMaximum)
        std::memcpy(out, bytes, size);
    else
        (void)storage_detail::CopyShortNotingAscii(reinterpret_cast<char*>(out), bytes, size);
}

// The 7-bit group form at `out` (which has room for 5 bytes); returns the bytes used.
inline std::size_t EncodeLength(std::uint8_t* out, std::uint32_t value) {
    // Counts and lengths are mostly below 128, table indices below 16384.
    if (value < 0x80) {
        out[0] = static_cast<std::uint8_t>(value);
        return 1;
    }
    if (value < 0x4000) {
        out[0] = static_cast<std::uint8_t>(value | 0x80);
        out[1] = static_cast<std::uint8_t>(value >> 7);
        return 2;
    }
    std::size_t used = 0;
    while (value >= 0x80) {
        out[used++] = static_cast<std::uint8_t>(value | 0x80);
        value >>= 7;
    }
    out[used++] = static_cast<std::uint8_t>(value);
    return used;
}

}  // namespace

void StorageWriter::FreeBytes::operator()(std::uint8_t* bytes) const { std::free(bytes); }

StorageWriter::StorageWriter() : _strings(std::make_unique<StringTable>()) {}

StorageWriter::StorageWriter(LongTexts longTexts) : StorageWriter() { _deferring = longTexts == LongTexts::Deferred; }

StorageWriter::~StorageWriter() = default;

std::vector<std::uint8_t> StorageWriter::TakeData() {
    std::vector<std::uint8_t> data(_buffer.get(), _cursor);
    _cursor = _buffer.get();
    return data;
}

std::vector<std::uint8_t> StorageWriter::Encode(const StorageValue& value) {
    StorageWriter writer;
    writer.SerializeObject(value);
    return writer.TakeData();
}

std::vector<std::uint8_t> StorageWriter::Splice(std::span<const std::uint8_t> bytes,
                                                std::span<const StorageDeferredText> texts) {
    std::size_t total = bytes.size();
    for (const StorageDeferredText& text : texts) {
        if (text.Offset > bytes.size()) throw std::out_of_range("A deferred text lies past the end of its output.");
        total += text.Text.View().size();
    }
    std::vector<std::uint8_t> out;
    out.reserve(total);
    std::size_t from = 0;
    for (const StorageDeferredText& text : texts) {
        if (text.Offset < from) throw std::out_of_range("The deferred texts are not in the order of their offsets.");
        out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(from),
                   bytes.begin() + static_cast<std::ptrdiff_t>(text.Offset));
        std::string_view view = text.Text.View();
        out.insert(out.end(), view.begin(), view.end());
        from = text.Offset;
    }
    out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end());
    return out;
}

void StorageWriter::WriteLength(std::vector<std::uint8_t>& out, std::uint32_t value) {
    std::uint8_t bytes[5];
    out.insert(out.end(), bytes, bytes + EncodeLength(bytes, value));
}

void StorageWriter::WriteInt(std::vector<std::uint8_t>& out, std::uint32_t value) {
    std::uint8_t bytes[4];
    PutBigEndian(bytes, value);
    out.insert(out.end(), bytes, bytes + 4);
}

void StorageWriter::GrowBuffer(std::size_t count) {
    // A save is written once into one buffer, and each regrowth copies what is there: so the buffer
    // grows eight times over while it is small (copying a fraction of the final size in all), then
    // doubles once it is large, when the spare room would cost more.
    std::size_t size = Size();
    std::size_t old = static_cast<std::size_t>(_limit - _buffer.get());
    std::size_t capacity = old == 0 ? 64 * 1024 : old < 8 * 1024 * 1024 ? old * 8 : old * 2;
    if (capacity < size + count) capacity = size + count;
    void* grown = std::realloc(_buffer.get(), capacity);
    if (grown == nullptr) throw std::bad_alloc();
    (void)_buffer.release();
    _buffer.reset(static_cast<std::uint8_t*>(grown));
    _cursor = _buffer.get() + size;
    _limit = _buffer.get() + capacity;
}

[[gnu::always_inline]] inline void StorageWriter::PutByte(std::uint8_t byte) {
    *Room(1) = byte;
    ++_cursor;
}

// Every container and every back-reference: kept inline in the string and container paths, which
// otherwise grow past what the compiler inlines on its own.
[[gnu::always_inline]] inline void StorageWriter::PutTagAndLength(std::uint8_t tag, std::uint32_t value) {
    std::uint8_t* at = Room(6);
    at[0] = tag;
    _cursor += 1 + EncodeLength(at + 1, value);
}

template <class T>
[[gnu::always_inline]] inline void StorageWriter::PutScalar(std::uint8_t tag, T bits) {
    std::uint8_t* at = Room(1 + sizeof(T));
    at[0] = tag;
    PutBigEndian(at + 1, bits);
    _cursor += 1 + sizeof(T);
}

[[gnu::always_inline]] inline std::uint32_t StorageWriter::CheckedCount(std::size_t count, StorageKind kind) {
    if (count > std::numeric_limits<std::uint32_t>::max())
        Fail(kind, "Length " + std::to_string(count) + " does not fit in 32 bits.");
    return static_cast<std::uint32_t>(count);
}


[[gnu::always_inline]] inline std::uint32_t StorageWriter::WriteString(std::string_view text, bool validUtf8) {
    if (text.size() <= StringTable::RecentLength) {
        StringTable::ShortText key = StringTable::Short(text);
        std::uint32_t index = _strings->FindRecent(key);
        if (index == StringTable::npos) {
            index = WriteTableString(text, validUtf8);
            _strings->RememberRecent(key, index);
        } else {
            PutTagAndLength('#', index);
        }
        return index;
    }
    return WriteTableString(text, validUtf8);
}

[[gnu::always_inline]] inline std::uint32_t StorageWriter::WriteTableString(std::string_view text, bool validUtf8) {
    if (text.size() > StringTable::SampledLength) return WriteLongString(text, validUtf8);
    storage_detail::TextHash hashed = storage_detail::HashText(text);
    std::uint32_t index = _strings->FindOrAdd(text, hashed.hash);
    if (index != StringTable::npos) {
        PutTagAndLength('#', index);
        return index;
    }
    if (hashed.ascii || validUtf8 || Utf8::IsValid(text))
        PutNewString(text, false);
    else
        PutRepairedString(text);
    return _strings->Size() - 1;
}

std::uint32_t StorageWriter::WriteLongString(std::string_view text, bool validUtf8) {
    std::uint32_t index = _strings->FindOrAddSampled(text, storage_detail::HashTextSample(text));
    if (index != StringTable::npos) {
        PutTagAndLength('#', index);
        return index;
    }
    // The sampled hash left most bytes unread: the copy tells whether the text is pure ASCII, and
    // only one with other bytes gets a UTF-8 pass of its own.
    if (!PutNewString(text, !validUtf8)) PutRepairedString(text);
    return _strings->Size() - 1;
}

// Records of one kind repeat their keys in the same order: most keys are the one that followed
// the previous key last time, recognised by the two words of the entry's key alone.
[[gnu::always_inline]] inline void StorageWriter::WriteKey(const StorageMap::Entry& entry) {
    storage_detail::ShortWords key = entry.RawKey();
    std::uint32_t index = _strings->GuessKey(key);
    if (index != StringTable::npos) {
        PutTagAndLength('#', index);
        _strings->KeyGuessed(index);
    } else {
        WriteUnguessedKey(entry, key);
    }
}

void StorageWriter::WriteUnguessedKey(const StorageMap::Entry& entry, storage_detail::ShortWords key) {
    _strings->KeyWritten(WriteString(entry.Key(), false), key);
}

// Inline in the container loops for the usual case, a text met a moment ago.
[[gnu::always_inline]] inline std::uint32_t StorageWriter::WriteShortString(std::string_view text,
                                                                            storage_detail::ShortWords words) {
    StringTable::ShortText key{words, static_cast<std::uint32_t>(text.size())};
    std::uint32_t index = _strings->FindRecent(key);
    if (index == StringTable::npos) return WriteShortMiss(text, words);
    PutTagAndLength('#', index);
    return index;
}

std::uint32_t StorageWriter::WriteShortMiss(std::string_view text, storage_detail::ShortWords words) {
    std::uint32_t index = WriteTableString(text, false);
    _strings->RememberRecent(StringTable::ShortText{words, static_cast<std::uint32_t>(text.size())}, index);
    return index;
}

[[gnu::always_inline]] inline bool StorageWriter::PutNewString(std::string_view text, bool check) {
    std::uint32_t length = CheckedCount(text.size(), StorageKind::String);
    std::uint8_t* at = Room(6 + std::size_t{length});
    at[0] = '$';
    std::size_t used = 1 + EncodeLength(at + 1, length);
    if (check) {
        char* out = reinterpret_cast<char*>(at + used);
        bool ascii = length > storage_detail::ShortCopyMaximum
                         ? storage_detail::CopyLongNotingAscii(out, text.data(), length)
                         : storage_detail::CopyShortNotingAscii(out, text.data(), length);
        // What was copied stays past the end, where the repaired string will be written over it.
        if (!ascii && !Utf8::IsValid(text)) return false;
    } else {
        CopyBytes(at + used, text.data(), length);
    }
    _cursor += used + length;
    return true;
}

void StorageWriter::WriteDeferrable(const StorageValue& value) {
    // The same table steps as WriteLongString, so that the indices (and the bytes) are the same.
    std::string_view text = value.TextView();
    std::uint32_t index = _strings->FindOrAddSampled(text, storage_detail::HashTextSample(text));
    if (index != StringTable::npos) {
        PutTagAndLength('#', index);
        return;
    }
    if (!ShareText(value)) {
        bool checked = value._text == StorageValue::TextForm::Shared;
        if (!PutNewString(text, !checked)) PutRepairedString(text);
        return;
    }
    PutTagAndLength('$', CheckedCount(text.size(), StorageKind::String));
    // The table keeps its view: taking over a heap block leaves the bytes where they were.
    _deferred.push_back(StorageDeferredText{Size(), value._payload.shared});
}

bool StorageWriter::ShareText(const StorageValue& value) {
    if (value._text == StorageValue::TextForm::Shared) return true;
    if (value._text != StorageValue::TextForm::Heap) return false;
    StorageValue::HeapText heap = value._payload.heap;
    if (!storage_detail::IsValidUtf8(std::string_view(heap.bytes, heap.size))) return false;
    // Like a first read as a std::string, this changes the inside of a const value (the tree is
    // used from one thread at a time, and the writer runs on it); the text stays the same.
    std::construct_at(&value._payload.shared, StorageSharedText::Adopt(heap.bytes, heap.size));
    value._text = StorageValue::TextForm::Shared;
    return true;
}

// Strings from outside (names, server texts) may hold broken UTF-8; the reader rejects that, so
// it is repaired here (each bad sequence becomes U+FFFD) rather than making the save unreadable.
void StorageWriter::PutRepairedString(std::string_view text) { PutNewString(RepairUtf8(text), false); }

// A tree built by game code is a web of separate heap blocks (nodes, entry arrays, string bytes),
// and walking it waits on one cache miss after another. Asking for the memory behind a value a few
// values ahead lets those misses overlap with the writing of the values before it.
void StorageWriter::Prefetch(const StorageValue& value) {
    // Tests rather than a switch: this runs for every value, ahead of the switch that writes it.
    const StorageValue::Payload& payload = value._payload;
    if (value._kind == StorageKind::String) {
        if (value._text == StorageValue::TextForm::Heap) {
            // The whole text (up to a point): a new one is read from end to end for its UTF-8 check
            // and its copy, a repeat for its comparison.
            std::size_t size = payload.heap.size < 1024 ? payload.heap.size : 1024;
            for (std::size_t at = 0; at < size; at += 64) __builtin_prefetch(payload.heap.bytes + at);
            __builtin_prefetch(payload.heap.bytes + size - 1);  // the line the text ends in
        } else if (value._text == StorageValue::TextForm::Shared) {
            __builtin_prefetch(payload.shared.View().data());
        } else if (value._text == StorageValue::TextForm::Own) {
            __builtin_prefetch(payload.own->data());
        }
    } else if (value._kind == StorageKind::Dictionary) {
        __builtin_prefetch(payload.map.get());
    } else if (value._kind == StorageKind::List) {
        __builtin_prefetch(payload.list.get());
    }
}

void StorageWriter::WriteMap(const StorageMap& map, int depth) {
    if (depth >= MaxDepth) Fail(StorageKind::Dictionary, "Nesting deeper than 256 levels.");
    std::size_t count = map.Size();
    PutTagAndLength('{', CheckedCount(count, StorageKind::Dictionary));
    if (count == 0) return;
    const StorageMap::Entry* entries = &*map.begin();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 8 < count) __builtin_prefetch(&entries[i + 8]);
        if (i + 4 < count) Prefetch(entries[i + 4].Value);
        WriteKey(entries[i]);
        Write(entries[i].Value, depth + 1);
    }
}

void StorageWriter::WriteSequence(const storage_detail::SequenceBase& items, StorageKind kind, int depth) {
    if (depth >= MaxDepth) Fail(kind, "Nesting deeper than 256 levels.");
    PutTagAndLength(kind == StorageKind::List ? '[' : ']', CheckedCount(items.size(), kind));
    const StorageValue* values = items.data();
    std::size_t count = items.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 6 < count) Prefetch(values[i + 6]);
        // A node asked for in an earlier step has arrived by now: ask for its first entries.
        if (i + 1 < count)
            if (const StorageMap* node = values[i + 1].AsDictionary(); node != nullptr && !node->Empty())
                for (std::size_t line = 0; line < 4; ++line)
                    __builtin_prefetch(reinterpret_cast<const char*>(&*node->begin()) + 64 * line);
        Write(values[i], depth + 1);
    }
}

// Inlined into the container loops: most values are scalars and strings, and a call for each of
// them cost more than writing it.
[[gnu::always_inline]] inline void StorageWriter::Write(const StorageValue& value, int depth) {
    // The payload as it is: a shared text is written from its block, never copied out.
    const StorageValue::Payload& payload = value._payload;
    switch (value._kind) {
        case StorageKind::Null: PutByte('n'); return;
        case StorageKind::Dictionary: WriteMap(*payload.map, depth); return;
        case StorageKind::List: WriteSequence(*payload.list, StorageKind::List, depth); return;
        case StorageKind::Array: WriteSequence(*payload.array, StorageKind::Array, depth); return;
        case StorageKind::String:
            if (_deferring && value._text != StorageValue::TextForm::Inline && value.TextView().size() >= DeferredTextMinimum)
                WriteDeferrable(value);
            else if (value._text == StorageValue::TextForm::Inline)
                WriteShortString(value.TextView(), value.InlineWords());
            else
                // The reader checked a shared text's UTF-8, and it cannot have changed since.
                WriteString(value.TextView(), value._text == StorageValue::TextForm::Shared);
            return;
        case StorageKind::Bool: PutByte(payload.boolean ? '1' : '0'); return;
        case StorageKind::Char: PutScalar('c', static_cast<std::uint16_t>(payload.character)); return;
        case StorageKind::Float: PutScalar('f', std::bit_cast<std::uint32_t>(payload.single)); return;
        case StorageKind::Double: PutScalar('d', std::bit_cast<std::uint64_t>(payload.real)); return;
        case StorageKind::SByte: PutScalar('b', static_cast<std::uint8_t>(payload.sbyte)); return;
        case StorageKind::Byte: PutScalar('B', payload.byte); return;
        case StorageKind::Short: PutScalar('s', static_cast<std::uint16_t>(payload.int16)); return;
        case StorageKind::UShort: PutScalar('S', payload.uint16); return;
        case StorageKind::Int: PutScalar('i', static_cast<std::uint32_t>(payload.int32)); return;
        case StorageKind::UInt: PutScalar('I', payload.uint32); return;
        case StorageKind::Long: PutScalar('l', static_cast<std::uint64_t>(payload.int64)); return;
        case StorageKind::ULong: PutScalar('L', payload.uint64); return;
        case StorageKind::Decimal: {
            const Decimal& number = payload.decimal;
            std::uint32_t flags = (static_cast<std::uint32_t>(number.Scale()) << 16) |
                                  (number.IsNegative() ? 0x80000000u : 0u);
            std::uint8_t* at = Room(17);
            at[0] = 'a';
            PutBigEndian(at + 1, number.Lo());
            PutBigEndian(at + 5, number.Mid());
            PutBigEndian(at + 9, number.Hi());
            PutBigEndian(at + 13, flags);
            _cursor += 17;
            return;
        }
    }
}

void StorageWriter::SerializeObject(const StorageValue& value) { Write(value, 0); }

}  // namespace kor
