/*
 * Answers REST requests from a single JSON tree held in memory. The server passes each request to
 * Handle, which checks the path ending and the token, splits the path into keys and then reads or
 * changes the tree through Get and Set. Tests reach the same tree directly through Value and
 * SetValue, without a token, and one mutex guards it and the last namespace. Deleting is the same
 * as writing null, because each write ends by pruning nulls and empty objects.
 */
#include "tools/emulators/harness/FakeRealtimeDatabase.h"

#include <vector>

namespace bramblewick {

namespace {

using Json = nlohmann::json;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns "a%20b" into "a b". A percent sign without two hex digits after it is copied unchanged, as
// is a plus sign.
std::string Decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Splits before decoding, so an encoded slash (%2F) stays inside its key. Empty pieces are
// dropped: "/a//b/" gives "a" and "b", while "" and "/" give no keys, which means the root.
std::vector<std::string> Segments(const std::string& path) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start) segments.push_back(Decode(path.substr(start, end - start)));
        start = end + 1;
    }
    return segments;
}

Json Get(const Json& root, const std::vector<std::string>& segments) {
    const Json* node = &root;
    for (const std::string& segment : segments) {
        // The key is checked first because operator[] on a const object must not be used with a
        // missing key. A path that leads through a plain value or an array gives null as well.
        if (!node->is_object() || !node->contains(segment)) return nullptr;
        node = &(*node)[segment];
    }
    return *node;
}

// Empty objects and nulls do not exist in the database.
void Prune(Json& node) {
    if (!node.is_object()) return;
    for (auto it = node.begin(); it != node.end();) {
        // Children go first, so that a parent emptied by this goes too: {"a":{"b":null}} becomes
        // {"a":{}} and then {}. The top node itself is left to the caller.
        Prune(*it);
        if (it->is_null() || (it->is_object() && it->empty())) {
            it = node.erase(it);
        } else {
            ++it;
        }
    }
}

void Set(Json& root, const std::vector<std::string>& segments, const Json& value) {
    if (segments.empty()) {
        root = value;
    } else {
        Json* node = &root;
        for (const std::string& segment : segments) {
            // Missing levels start as null and become objects here. A plain value in the way is
            // replaced: writing "a/b" while "a" holds 5 discards the 5.
            if (!node->is_object()) *node = Json::object();
            node = &(*node)[segment];
        }
        *node = value;
    }
    Prune(root);
    if (root.is_object() && root.empty()) root = nullptr;
}

}  // namespace

// The handler uses the check, the mutex and the tree, so these have to be declared before the
// server, which may call it as soon as it exists.
FakeRealtimeDatabase::FakeRealtimeDatabase(TokenCheck check)
    : _check(std::move(check)), _root(nullptr), _server([this](const LocalHttpRequest& request) { return Handle(request); }) {}

Json FakeRealtimeDatabase::Value(const std::string& path) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return Get(_root, Segments(path));
}

void FakeRealtimeDatabase::SetValue(const std::string& path, const Json& value) {
    std::lock_guard<std::mutex> lock(_mutex);
    Set(_root, Segments(path), value);
}

std::string FakeRealtimeDatabase::LastNamespace() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _lastNamespace;
}

LocalHttpReply FakeRealtimeDatabase::Handle(const LocalHttpRequest& request) {
    std::string path = request._path;
    // The length is tested first because size() - 5 would wrap around for a shorter path. "/.json"
    // is accepted and leaves "/", the root.
    if (path.size() < 5 || path.compare(path.size() - 5, 5, ".json") != 0) {
        return LocalHttpReply::Json(400, R"({"error" : "Invalid path: paths end in .json"})");
    }
    path.resize(path.size() - 5);
    // The check runs before the mutex is locked, so it may itself call Value() without a deadlock.
    // Refused requests leave the last namespace as it was.
    if (_check && !_check(request.QueryValue("auth"))) return LocalHttpReply::Json(401, R"({"error" : "Permission denied"})");

    const std::vector<std::string> segments = Segments(path);
    std::lock_guard<std::mutex> lock(_mutex);
    _lastNamespace = request.QueryValue("ns");
    if (request._method == "GET") return LocalHttpReply::Json(200, Get(_root, segments).dump());
    if (request._method == "PUT") {
        const Json value = Json::parse(request._body, nullptr, false);
        if (value.is_discarded()) {
            return LocalHttpReply::Json(400, R"({"error" : "Invalid data; couldn't parse JSON object."})");
        }
        Set(_root, segments, value);
        // The reply repeats the value as it was sent, not as it was stored: a PUT of {"a":null}
        // gets that text back although nothing of it remains in the tree.
        return LocalHttpReply::Json(200, value.dump());
    }
    if (request._method == "DELETE") {
        Set(_root, segments, nullptr);
        return LocalHttpReply::Json(200, "null");
    }
    return LocalHttpReply::Json(405, R"({"error" : "Method not allowed"})");
}

}  // namespace bramblewick
