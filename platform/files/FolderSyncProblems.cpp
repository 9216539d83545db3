#include <utility>

#include "platform/files/FolderSync.h"

namespace bramblewick {
namespace {

FolderSyncProblemHandler& Handler() {
    static FolderSyncProblemHandler handler;
    return handler;
}

}  // namespace

void SetFolderSyncProblemHandler(FolderSyncProblemHandler handler) { Handler() = std::move(handler); }

void ReportFolderSyncProblem(const std::string& reason) {
    // A copy of the handler: the one told may set another.
    const FolderSyncProblemHandler handler = Handler();
    if (handler) handler(reason);
}

}  // namespace bramblewick
