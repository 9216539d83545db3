#pragma once
// Cloud Storage for Firebase over its REST protocol: download (with a size limit), upload and delete
// of one object by name. Requests carry the signed-in player's ID token, renewed first when it is
// old; without anyone signed in they go out anonymously (public objects). Callbacks run inside
// Update, on the frame loop.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/firebase/FirebaseAuthClient.h"
#include "platform/firebase/FirebaseConfig.h"
#include "platform/firebase/StorageError.h"
#include "platform/net/HttpClient.h"
#include "platform/net/PendingCalls.h"

namespace bramblewick {

struct StorageObjectMetadata {
    std::string _name;
    std::string _bucket;
    std::string _contentType;
    std::string _md5Hash;
    std::string _generation;
    std::uint64_t _size = 0;
};

struct StorageResult {
    StorageError _error;
    // Download: the object's bytes.
    std::vector<std::uint8_t> _bytes;
    // Upload: what the service now holds.
    StorageObjectMetadata _metadata;

    bool IsSuccess() const { return _error.IsNone(); }
};

class FirebaseStorageClient {
public:
    using Callback = std::function<void(StorageResult&& result)>;

    // auth may be null: every request is then anonymous.
    FirebaseStorageClient(FirebaseConfig config, HttpClient& http, FirebaseAuthClient* auth);

    // Fails with DownloadSizeExceeded as soon as the object turns out larger than maxBytes (0: no
    // limit), without fetching the rest.
    void Download(const std::string& objectName, std::size_t maxBytes, Callback callback);
    void UploadBytes(const std::string& objectName, std::vector<std::uint8_t> bytes, Callback callback);
    // The file is read when the upload starts on the worker, so the object gets the file's bytes of
    // that moment. It must be a regular file of at most MAX_UPLOAD_FILE_BYTES (the whole body is
    // held for the request); otherwise the upload fails with Unknown, naming the file and why.
    static constexpr std::size_t MAX_UPLOAD_FILE_BYTES = 256u * 1024u * 1024u;
    void UploadFile(const std::string& objectName, const std::filesystem::path& file, Callback callback);
    void Delete(const std::string& objectName, Callback callback);

    // Frame loop: hands over finished calls.
    void Update();
    std::size_t PendingCallCount() const { return _calls.Count(); }

    // "<objects URL>/<name as one encoded segment>"
    std::string ObjectUrl(const std::string& objectName) const;

private:
    using Job = std::function<StorageResult(const std::string& authorization)>;
    void Start(const char* operation, Job job, Callback callback);
    void Fail(StorageError error, Callback callback);

    FirebaseConfig _config;
    HttpClient& _http;
    FirebaseAuthClient* _auth;
    PendingCalls<StorageResult> _calls;
};

}  // namespace bramblewick
