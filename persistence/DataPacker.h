#pragma once
// The packed form of a save tree: every saved value in a fixed order, joined by "|". Compact, and
// readable by eye once decoded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/SaveData.h"

namespace bramblewick {

// The values of one packing, in order, kept directly as the joined text they become.
class DataPackQueue {
public:
    void EnqueueBool(bool value);
    void EnqueueInt32(int32_t value);
    void EnqueueUInt64(uint64_t value);
    void EnqueueFloat(float value);
    void EnqueueLInt(const LInt& value);
    // The number of a list's entries, written before them.
    void EnqueueCount(std::size_t count);

    std::size_t Count() const { return _count; }
    const std::string& GetText() const { return _text; }
    std::string TakeText() { return std::move(_text); }

private:
    void BeginValue();

    std::string _text;
    std::size_t _count = 0;
};

// The values of one unpacking, taken from the front. Pieces are cut from the text one at a time,
// so a text of many empty pieces costs no memory. Every failure is a SaveDataDecodeError naming the
// value's position and field.
class DataUnpackQueue {
public:
    explicit DataUnpackQueue(std::string_view data);

    std::size_t Count() const { return _valuesLeft; }

    bool DequeueBool(const char* field);
    int32_t DequeueInt32(const char* field);
    uint64_t DequeueUInt64(const char* field);
    float DequeueFloat(const char* field);
    LInt DequeueLInt(const char* field);
    // A list length. It can never be negative, promise more entries than values are left (so a
    // damaged text never makes us reserve memory for entries that are not there) nor pass
    // SaveLimits::MAX_LIST_ENTRIES.
    std::size_t DequeueCount(const char* field, std::size_t valuesPerEntry);
    // The next value, left in the queue; empty when none is left.
    std::string_view Peek() const;

private:
    std::string_view Dequeue(const char* field);
    [[noreturn]] void Fail(const char* field, std::string_view piece, const char* reason) const;

    std::string_view _rest;
    std::size_t _valuesLeft;
    std::size_t _position = 0;  // 1-based position of the last value taken
};

class DataPacker {
public:
    static constexpr char SEPARATOR = '|';
    // Opens the purchase ledger, which follows the last record only when it holds purchases: a save
    // without purchases packs exactly as before, an older reader ignores the ledger as values after
    // the last record, and values after the last record that do not begin with this tag are still
    // ignored as they always were.
    static constexpr uint64_t PURCHASE_LEDGER_TAG = 7305868046215013489ull;

    // The packed text of the whole tree.
    static std::string Pack(const AllGameSaveData& allGameSaveData);
    // A new tree with all defaults, overwritten with the values of `data`; values after the last
    // record are ignored. Throws SaveDataDecodeError (step Unpacking).
    static AllGameSaveData Unpack(std::string_view data);
};

}  // namespace bramblewick
