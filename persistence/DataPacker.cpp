/*
 * Writes a save tree as one run of text values and reads it back. The text carries no field names
 * or types, so position alone tells what a value means: each PackRecord overload and its
 * UnpackRecord twin must handle the same values, of the same kinds, in the same order. Both
 * directions walk the tree through ForEachPackedRecord, then deal with the optional purchase
 * ledger at the end. The reading queue cuts off one piece at a time, and its typed methods turn a
 * piece that does not parse into a SaveDataDecodeError.
 */
#include "persistence/DataPacker.h"

#include <algorithm>
#include <stdexcept>

#include "persistence/DataValueText.h"
#include "persistence/SaveDataDecodeError.h"
#include "persistence/SaveLimits.h"

namespace bramblewick {

// ---- writing ----

void DataPackQueue::BeginValue() {
    // The separator goes before each value except the first, so n values hold n - 1 separators,
    // which is what the reader's count relies on. Every Enqueue method must call this exactly once
    // per value: true, then false, gives "1|0".
    if (_count++ > 0) _text += DataPacker::SEPARATOR;
}

void DataPackQueue::EnqueueBool(bool value) {
    BeginValue();
    _text += value ? '1' : '0';
}

void DataPackQueue::EnqueueInt32(int32_t value) {
    BeginValue();
    DataValueText::AppendInt32(_text, value);
}

void DataPackQueue::EnqueueUInt64(uint64_t value) {
    BeginValue();
    DataValueText::AppendUInt64(_text, value);
}

void DataPackQueue::EnqueueFloat(float value) {
    BeginValue();
    DataValueText::AppendFloat(_text, value);
}

void DataPackQueue::EnqueueLInt(const LInt& value) {
    BeginValue();
    // Goes in as a single value, so the packed string must not contain the separator; the reader
    // would cut it in two and every later value would shift by one place.
    _text += value.ToPackedString();
}

void DataPackQueue::EnqueueCount(std::size_t count) { EnqueueInt32(static_cast<int32_t>(count)); }

// ---- reading ----

DataUnpackQueue::DataUnpackQueue(std::string_view data)
    : _rest(data),
      _valuesLeft(static_cast<std::size_t>(std::count(data.begin(), data.end(), DataPacker::SEPARATOR)) + 1) {}

void DataUnpackQueue::Fail(const char* field, std::string_view piece, const char* reason) const {
    // Dequeue has already advanced _position when a conversion fails, so this names the piece just
    // taken, not the next one.
    throw SaveDataDecodeError(DecodeStep::Unpacking, "value " + std::to_string(_position) + " (" + field + ") " +
                                                         SaveDataDecodeError::Quote(piece) + ": " + reason);
}

std::string_view DataUnpackQueue::Dequeue(const char* field) {
    // The end is told by the count, not by an empty _rest. In "5|" there are two values: after "5"
    // is taken _rest is empty, yet one empty value is still due. An empty text likewise counts as
    // one empty value.
    if (_valuesLeft == 0) {
        throw SaveDataDecodeError(DecodeStep::Unpacking,
                                  "the text ends before value " + std::to_string(_position + 1) + " (" + field + ")");
    }
    ++_position;
    --_valuesLeft;
    // Values are a few characters long: a plain scan beats a library search started for each.
    const char* begin = _rest.data();
    const char* end = begin + _rest.size();
    const char* cut = begin;
    while (cut != end && *cut != DataPacker::SEPARATOR) ++cut;
    const std::string_view piece(begin, static_cast<std::size_t>(cut - begin));
    // Steps over the separator. Pieces and _rest are views into the caller's text, which must
    // therefore outlive the queue and any piece still in use.
    _rest = cut == end ? std::string_view() : std::string_view(cut + 1, static_cast<std::size_t>(end - cut - 1));
    return piece;
}

std::string_view DataUnpackQueue::Peek() const {
    // An empty result can mean that no value is left or that the next one is empty; Count() tells
    // the two apart.
    if (_valuesLeft == 0) return {};
    const std::size_t cut = _rest.find(DataPacker::SEPARATOR);
    return cut == std::string_view::npos ? _rest : _rest.substr(0, cut);
}

// Read as an integer, so any nonzero number counts as true: "2" gives true, while text that is not
// an integer fails.
bool DataUnpackQueue::DequeueBool(const char* field) { return DequeueInt32(field) != 0; }

int32_t DataUnpackQueue::DequeueInt32(const char* field) {
    const std::string_view piece = Dequeue(field);
    try {
        return DataValueText::ParseInt32(piece);
    } catch (const std::invalid_argument& e) {
        // Fail never returns, so this path needs no return value. Only std::invalid_argument is
        // translated here; any other exception type would leave the queue unchanged.
        Fail(field, piece, e.what());
    }
}

uint64_t DataUnpackQueue::DequeueUInt64(const char* field) {
    const std::string_view piece = Dequeue(field);
    try {
        return DataValueText::ParseUInt64(piece);
    } catch (const std::invalid_argument& e) {
        Fail(field, piece, e.what());
    }
}

float DataUnpackQueue::DequeueFloat(const char* field) {
    const std::string_view piece = Dequeue(field);
    try {
        return DataValueText::ParseFloat(piece);
    } catch (const std::invalid_argument& e) {
        Fail(field, piece, e.what());
    }
}

LInt DataUnpackQueue::DequeueLInt(const char* field) {
    const std::string_view piece = Dequeue(field);
    try {
        return LInt::ParsePacked(piece);
    } catch (const std::exception&) {
        // The parser's own message repeats the whole piece unquoted; Fail quotes it safely.
        Fail(field, piece, "not a packed large number (value;level)");
    }
}

std::size_t DataUnpackQueue::DequeueCount(const char* field, std::size_t valuesPerEntry) {
    const int32_t count = DequeueInt32(field);
    // Checked before the cast below, which would turn -1 into the largest std::size_t.
    if (count < 0) {
        throw SaveDataDecodeError(DecodeStep::Unpacking, "value " + std::to_string(_position) + " (" + field +
                                                             "): negative count " + std::to_string(count));
    }
    const auto entries = static_cast<std::size_t>(count);
    // Dividing keeps a huge count from overflowing a product; valuesPerEntry must not be zero.
    // With 10 values left and 4 per entry, 10 / 4 is 2: a count of 2 passes, a count of 3 is
    // refused because it needs 12.
    if (entries > _valuesLeft / valuesPerEntry) {
        throw SaveDataDecodeError(DecodeStep::Unpacking, "value " + std::to_string(_position) + " (" + field +
                                                             "): count " + std::to_string(count) + " needs " +
                                                             std::to_string(entries * valuesPerEntry) +
                                                             " values, only " + std::to_string(_valuesLeft) + " left");
    }
    // However many values the text holds: a small compressed text can inflate to millions of them.
    if (entries > SaveLimits::MAX_LIST_ENTRIES) {
        throw SaveDataDecodeError(DecodeStep::Unpacking, "value " + std::to_string(_position) + " (" + field +
                                                             "): count " + std::to_string(count) + " is more than " +
                                                             std::to_string(SaveLimits::MAX_LIST_ENTRIES) +
                                                             " entries");
    }
    return entries;
}

// ---- the records, in the order of the packed form ----

namespace {

void PackRecord(const GameSettingsSaveData& r, DataPackQueue& q) {
    q.EnqueueBool(r._isSoundEnabled);
    q.EnqueueBool(r._isMusicEnabled);
    q.EnqueueInt32(r._language);
}
void UnpackRecord(GameSettingsSaveData& r, DataUnpackQueue& q) {
    // The names passed to the queue serve error messages only. They are not compared with anything
    // in the text, so swapping two lines of the same kind would silently swap the values.
    r._isSoundEnabled = q.DequeueBool("_isSoundEnabled");
    r._isMusicEnabled = q.DequeueBool("_isMusicEnabled");
    r._language = q.DequeueInt32("_language");
}

void PackRecord(const GameUserSaveData& r, DataPackQueue& q) {
    q.EnqueueUInt64(r._gameOriginTimeStamp);
    q.EnqueueUInt64(r._gamePlayTime);
}
void UnpackRecord(GameUserSaveData& r, DataUnpackQueue& q) {
    r._gameOriginTimeStamp = q.DequeueUInt64("_gameOriginTimeStamp");
    r._gamePlayTime = q.DequeueUInt64("_gamePlayTime");
}

void PackRecord(const NextElementIdSaveData& r, DataPackQueue& q) { q.EnqueueUInt64(r._nextId); }
void UnpackRecord(NextElementIdSaveData& r, DataUnpackQueue& q) { r._nextId = q.DequeueUInt64("_nextId"); }

void PackRecord(const MergeElementsControllerSaveData& r, DataPackQueue& q) {
    q.EnqueueInt32(r._playerLevel);
    q.EnqueueCount(r._elements.size());
    for (const MergeElementRuntimeSaveData& e : r._elements) {
        q.EnqueueInt32(e._type);
        q.EnqueueUInt64(e._id);
        q.EnqueueInt32(e._descriptorLevel);
        q.EnqueueInt32(e._currentState);
    }
}
void UnpackRecord(MergeElementsControllerSaveData& r, DataUnpackQueue& q) {
    r._playerLevel = q.DequeueInt32("_playerLevel");
    // The 4 is the number of values the loop below takes for each element. It must change together
    // with both loops when an element gains or loses a value, or the count check lets through
    // lists that do not fit.
    const std::size_t n = q.DequeueCount("_elements", 4);
    r._elements = std::vector<MergeElementRuntimeSaveData>(n);
    for (MergeElementRuntimeSaveData& e : r._elements) {
        e._type = q.DequeueInt32("_type");
        e._id = q.DequeueUInt64("_id");
        e._descriptorLevel = q.DequeueInt32("_descriptorLevel");
        e._currentState = q.DequeueInt32("_currentState");
    }
}

void PackRecord(const ArenaControllerSaveData& r, DataPackQueue& q) { q.EnqueueInt32(r._currentCapacity); }
void UnpackRecord(ArenaControllerSaveData& r, DataUnpackQueue& q) {
    r._currentCapacity = q.DequeueInt32("_currentCapacity");
}

void PackIntList(const std::vector<int32_t>& list, DataPackQueue& q) {
    q.EnqueueCount(list.size());
    for (int32_t v : list) q.EnqueueInt32(v);
}
std::vector<int32_t> UnpackIntList(const char* field, DataUnpackQueue& q) {
    // The count is checked before the vector is sized. The count and the entries share one field
    // name in errors; the position tells which of them failed.
    std::vector<int32_t> list(q.DequeueCount(field, 1));
    for (int32_t& v : list) v = q.DequeueInt32(field);
    return list;
}

void PackRecord(const StoreSaveData& r, DataPackQueue& q) { PackIntList(r._amountPurchases, q); }
void UnpackRecord(StoreSaveData& r, DataUnpackQueue& q) { r._amountPurchases = UnpackIntList("_amountPurchases", q); }

void PackRecord(const SoftCurrencyControllerSaveData& r, DataPackQueue& q) { q.EnqueueLInt(r._currentAmount); }
void UnpackRecord(SoftCurrencyControllerSaveData& r, DataUnpackQueue& q) {
    r._currentAmount = q.DequeueLInt("_currentAmount");
}

void PackRecord(const HardCurrencySaveData& r, DataPackQueue& q) { q.EnqueueInt32(r._currentAmount); }
void UnpackRecord(HardCurrencySaveData& r, DataUnpackQueue& q) { r._currentAmount = q.DequeueInt32("_currentAmount"); }

void PackRecord(const SkillPointsControllerSaveData& r, DataPackQueue& q) {
    q.EnqueueInt32(r._currentAmount);
    PackIntList(r._unlockedSkillTreeNodes, q);
}
void UnpackRecord(SkillPointsControllerSaveData& r, DataUnpackQueue& q) {
    r._currentAmount = q.DequeueInt32("_currentAmount");
    r._unlockedSkillTreeNodes = UnpackIntList("_unlockedSkillTreeNodes", q);
}

void PackRecord(const OfflineEarningsSaveData& r, DataPackQueue& q) { q.EnqueueUInt64(r._lastSaveDataTimeStamp); }
void UnpackRecord(OfflineEarningsSaveData& r, DataUnpackQueue& q) {
    r._lastSaveDataTimeStamp = q.DequeueUInt64("_lastSaveDataTimeStamp");
}

void PackRecord(const MiscUISaveData& r, DataPackQueue& q) {
    q.EnqueueBool(r._hasPendingSkillPointCheckOut);
    q.EnqueueFloat(r._storeScrollerXNormalizedPosition);
    q.EnqueueBool(r._hasFinishedTutorial);
    q.EnqueueBool(r._hasFinishedGame);
}
void UnpackRecord(MiscUISaveData& r, DataUnpackQueue& q) {
    r._hasPendingSkillPointCheckOut = q.DequeueBool("_hasPendingSkillPointCheckOut");
    r._storeScrollerXNormalizedPosition = q.DequeueFloat("_storeScrollerXNormalizedPosition");
    r._hasFinishedTutorial = q.DequeueBool("_hasFinishedTutorial");
    r._hasFinishedGame = q.DequeueBool("_hasFinishedGame");
}

void PackLedger(const PurchaseLedgerSaveData& r, DataPackQueue& q) {
    // Nothing is written for an empty ledger, not even a zero count. With the ids 11 and 12 the
    // text ends in the tag followed by "|2|11|12".
    if (r._creditedTransactions.empty()) return;
    q.EnqueueUInt64(DataPacker::PURCHASE_LEDGER_TAG);
    q.EnqueueCount(r._creditedTransactions.size());
    for (uint64_t id : r._creditedTransactions) q.EnqueueUInt64(id);
}
void UnpackLedger(PurchaseLedgerSaveData& r, DataUnpackQueue& q) {
    // Only a look: a value that turns out not to be the tag stays in the queue, and the ledger
    // keeps what it held.
    const std::string_view next = q.Peek();
    uint64_t tag = 0;
    try {
        tag = DataValueText::ParseUInt64(next);
    } catch (const std::invalid_argument&) {
        return;
    }
    // Past this test a ledger is taken to be present, so a bad count or id now fails the whole
    // load instead of being ignored.
    if (tag != DataPacker::PURCHASE_LEDGER_TAG) return;
    (void)q.DequeueUInt64("_purchaseLedger");
    std::vector<uint64_t> ids(q.DequeueCount("_creditedTransactions", 1));
    for (uint64_t& id : ids) id = q.DequeueUInt64("_creditedTransactions");
    r._creditedTransactions = std::move(ids);
}

// The one place that fixes the order of the records in the packed form.
template <class Tree, class Visit>
void ForEachPackedRecord(Tree& tree, Visit&& visit) {
    // Tree is const when packing and mutable when unpacking, so one list serves both directions.
    // Moving, adding or removing a visit changes the format, and texts packed earlier would then
    // be read into the wrong fields.
    visit(tree._gameSettings);
    visit(tree._gameUserData);
    auto& specific = tree._gameSpecificData;
    visit(specific._nextElementId);
    visit(specific._mergeElementsRuntime);
    visit(specific._arena);
    visit(specific._storeSaveData);
    visit(specific._sofCurrency);
    visit(specific._hardCurrency);
    visit(specific._skilPoints);
    visit(specific._offlineEarningsSaveData);
    // The record may be absent, but its four values may not, or whatever follows would shift.
    // Packing then writes the defaults; unpacking takes the four values into a local that is
    // dropped, leaving the queue at the ledger.
    if (specific._miscUISaveData) {
        visit(*specific._miscUISaveData);
    } else {
        MiscUISaveData defaults;
        visit(defaults);
    }
}

}  // namespace

std::string DataPacker::Pack(const AllGameSaveData& allGameSaveData) {
    DataPackQueue queue;
    ForEachPackedRecord(allGameSaveData, [&queue](const auto& record) { PackRecord(record, queue); });
    // Has to come after all records, since the reader looks for the tag only at the value that
    // follows the last of them.
    PackLedger(allGameSaveData._purchaseLedger, queue);
    return queue.TakeText();
}

AllGameSaveData DataPacker::Unpack(std::string_view data) {
    // Starts from the defaults, so a text without a ledger leaves that part as a new tree has it.
    // A failure throws out of here and no half-filled tree reaches the caller.
    AllGameSaveData tree;
    DataUnpackQueue queue(data);
    ForEachPackedRecord(tree, [&queue](auto& record) { UnpackRecord(record, queue); });
    UnpackLedger(tree._purchaseLedger, queue);
    return tree;
}

}  // namespace bramblewick
