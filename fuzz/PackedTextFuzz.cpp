// The packed text of a save tree, as found inside packages of the packed encodings.
#include <string>

#include "fuzz/FuzzEntries.h"
#include "fuzz/FuzzSupport.h"
#include "persistence/DataPacker.h"
#include "persistence/SaveDataDecodeError.h"

namespace bramblewick::fuzz {

// Sends the tree through the bare packed text before CheckSavesAgain tries whole packages, so a
// fault in the packing itself is reported without the package layers around it.
int FuzzPackedText(const uint8_t* data, std::size_t size) {
    AllGameSaveData tree;
    try {
        tree = DataPacker::Unpack(AsText(data, size));
    } catch (const SaveDataDecodeError& e) {
        ExpectPrintableMessage(e, "unpacking");
        return 0;
    } catch (const std::exception& e) {
        Fail(std::string("unpacking failed with an error other than SaveDataDecodeError: ") + e.what());
    }
    const std::string packed = DataPacker::Pack(tree);
    AllGameSaveData back;
    try {
        // Pack wrote this text, so even a SaveDataDecodeError, a proper refusal for the raw input
        // above, is a fault here.
        back = DataPacker::Unpack(packed);
    } catch (const std::exception& e) {
        Fail("the packed text of an unpacked tree does not unpack (" + std::string(e.what()) + "): " + packed);
    }
    ExpectSameTree(tree, back, "the packed text");
    CheckSavesAgain(tree);
    return 0;
}

}  // namespace bramblewick::fuzz
