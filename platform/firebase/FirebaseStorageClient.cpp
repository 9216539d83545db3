/*
 * Splits each storage operation in two: the public methods pack a request into a job, and the job
 * performs it on a worker and returns a StorageResult. Start joins the halves: it checks that a
 * bucket is configured, obtains an ID token, then hands the job to HttpClient and the pending call
 * to _calls. Failures before that point enter _calls as ready answers, so success and failure
 * reach the callback by the same route, through Update. The jobs hold copies of the config and
 * names and refer only to the HttpClient, which must outlive them.
 */
#include "platform/firebase/FirebaseStorageClient.h"

#include <memory>
#include <utility>

#include "platform/files/RegularFile.h"
#include "platform/firebase/AuthorizedCall.h"
#include "platform/firebase/RestJson.h"
#include "platform/net/UrlEncoding.h"

namespace bramblewick {

namespace {

StorageError MakeError(StorageErrorCode code, std::string message, long status = 0) {
    StorageError error;
    error._code = code;
    error._message = std::move(message);
    error._httpStatus = status;
    return error;
}

StorageResult FailedResult(StorageError error) {
    StorageResult result;
    result._error = std::move(error);
    return result;
}

// An empty authorization adds no header at all, which is how a request goes out anonymously.
HttpRequest MakeRequest(const FirebaseConfig& config, HttpMethod method, std::string url,
                        const std::string& authorization) {
    HttpRequest request;
    request._method = method;
    request._url = std::move(url);
    request._timeouts = config._timeouts;
    if (!authorization.empty()) request._headers.emplace_back("Authorization", authorization);
    return request;
}

StorageResult UploadCall(const HttpClient& http, const FirebaseConfig& config, const std::string& objectName,
                         std::string body, const std::string& authorization) {
    // The name travels in the query here, not in the path as in ObjectUrl; encoding keeps a
    // character such as & or # from cutting it short.
    HttpRequest request = MakeRequest(config, HttpMethod::Post,
                                      config.StorageObjectsUrl() + "?name=" + UrlEncodeComponent(objectName),
                                      authorization);
    request._headers.emplace_back("Content-Type", "application/octet-stream");
    // Taken before the move below, because a moved-from string has no dependable size and the
    // final comparison needs the count.
    const std::size_t sent = body.size();
    request._body = std::move(body);
    // The answer is the object's metadata: small, whatever the object.
    request._maxResponseBytes = 64 * 1024;
    const HttpResponse response = http.Perform(request);
    StorageResult result;
    result._error = StorageErrorOf(response, "upload");
    if (!result._error.IsNone()) return result;
    const auto json = ParseJson(response._body);
    // A success status alone does not confirm the upload: without a JSON object there is nothing
    // to compare with what was sent.
    if (!json || !json->is_object()) {
        result._error = MakeError(StorageErrorCode::Unknown, "upload: the answer is not an object's metadata",
                                  response._status);
        return result;
    }
    StorageObjectMetadata& metadata = result._metadata;
    metadata._name = StringMember(*json, "name");
    metadata._bucket = StringMember(*json, "bucket");
    metadata._contentType = StringMember(*json, "contentType");
    metadata._md5Hash = StringMember(*json, "md5Hash");
    metadata._generation = StringMember(*json, "generation");
    // An answer without a size cannot confirm the upload and counts as a mismatch.
    metadata._size = static_cast<std::uint64_t>(WholeNumberMember(*json, "size").value_or(-1));
    // A stored object of another size is not what we sent.
    if (metadata._name != objectName || metadata._size != sent) {
        // The metadata stays in the result beside the error, so the caller can see what was
        // stored. With 1000 bytes sent, a reported size of 900 ends here.
        result._error = MakeError(StorageErrorCode::NonMatchingChecksum,
                                  "upload: the stored object does not match what was sent", response._status);
    }
    return result;
}

}  // namespace

FirebaseStorageClient::FirebaseStorageClient(FirebaseConfig config, HttpClient& http, FirebaseAuthClient* auth)
    : _config(std::move(config)), _http(http), _auth(auth) {}

std::string FirebaseStorageClient::ObjectUrl(const std::string& objectName) const {
    return _config.StorageObjectsUrl() + "/" + UrlEncodeComponent(objectName);
}

void FirebaseStorageClient::Fail(StorageError error, Callback callback) {
    _calls.AddAnswered(FailedResult(std::move(error)), std::move(callback));
}

// operation is kept as a bare pointer until the work is done, so it must point to lasting text, as
// the callers' string literals do.
void FirebaseStorageClient::Start(const char* operation, Job job, Callback callback) {
    if (!_config.HasStorage()) {
        Fail(MakeError(StorageErrorCode::BucketNotFound, std::string(operation) + ": no storage bucket is configured"),
             std::move(callback));
        return;
    }
    // Moves the job and callback out of its arguments, so it may run only once per call. The call
    // enters _calls only here, so PendingCallCount leaves it out while the token is still being
    // obtained.
    auto run = [this, operation](Job& work, Callback& done, const std::string& authorization) {
        _calls.Add(_http.Run<StorageResult>([work = std::move(work), authorization] { return work(authorization); },
                                            [operation](const std::string& what) {
                                                return FailedResult(MakeError(StorageErrorCode::Unknown,
                                                                              std::string(operation) + ": " + what));
                                            }),
                   std::move(done));
    };
    // Whichever continuation runs takes what it needs from this shared pair, which also spares
    // copying an upload body held in the job.
    auto call = std::make_shared<std::pair<Job, Callback>>(std::move(job), std::move(callback));
    WithIdToken(
        _auth,
        [run, call](const std::string& idToken) {
            // An empty token must stay empty: with the prefix added, MakeRequest would see text
            // and send a header that carries no token.
            run(call->first, call->second, idToken.empty() ? idToken : "Firebase " + idToken);
        },
        [this, operation, call](const AuthError& error) {
            // A renewal that failed on the network gets the same code as an unreachable storage
            // service, so callers can tell it from other sign-in failures.
            const StorageErrorCode code = error._code == AuthErrorCode::NetworkRequestFailed
                                              ? StorageErrorCode::RetryLimitExceeded
                                              : StorageErrorCode::Unauthenticated;
            Fail(MakeError(code, std::string(operation) + ": could not renew the sign-in (" + error._restCode + ")"),
                 std::move(call->second));
        });
}

void FirebaseStorageClient::Download(const std::string& objectName, std::size_t maxBytes, Callback callback) {
    Start("download",
          [&http = _http, config = _config, url = ObjectUrl(objectName) + "?alt=media",
           maxBytes](const std::string& authorization) {
              HttpRequest request = MakeRequest(config, HttpMethod::Get, url, authorization);
              request._maxResponseBytes = maxBytes;
              HttpResponse response = http.Perform(request);
              StorageResult result;
              result._error = StorageErrorOf(response, "download");
              // The message is rewritten here, where the caller's limit is known; the code and
              // status stay as they were.
              if (result._error._code == StorageErrorCode::DownloadSizeExceeded) {
                  result._error._message = "download: the object is larger than " + std::to_string(maxBytes) + " bytes";
              }
              // Filled only on success, so the body of an error answer cannot pass for the object.
              // The conversion keeps each byte's value: a signed char of -1 becomes 255.
              if (result._error.IsNone()) result._bytes.assign(response._body.begin(), response._body.end());
              return result;
          },
          std::move(callback));
}

void FirebaseStorageClient::UploadBytes(const std::string& objectName, std::vector<std::uint8_t> bytes,
                                        Callback callback) {
    Start("upload",
          [&http = _http, config = _config, objectName,
           body = std::string(bytes.begin(), bytes.end())](const std::string& authorization) {
              // body is const inside this lambda, so the call copies it and a second copy of the
              // bytes exists while the request runs.
              return UploadCall(http, config, objectName, body, authorization);
          },
          std::move(callback));
}

void FirebaseStorageClient::UploadFile(const std::string& objectName, const std::filesystem::path& file,
                                       Callback callback) {
    Start("upload",
          [&http = _http, config = _config, objectName, file](const std::string& authorization) {
              std::string body;
              // A read failure ends the job before any request is made, so nothing stored changes.
              try {
                  body = ReadRegularFile(file, MAX_UPLOAD_FILE_BYTES);
              } catch (const FileReadError& e) {
                  return FailedResult(MakeError(StorageErrorCode::Unknown,
                                                std::string("upload: cannot read the local file ") + e.what()));
              }
              return UploadCall(http, config, objectName, std::move(body), authorization);
          },
          std::move(callback));
}

void FirebaseStorageClient::Delete(const std::string& objectName, Callback callback) {
    Start("delete",
          [&http = _http, config = _config, url = ObjectUrl(objectName)](const std::string& authorization) {
              // Only the error is filled in; _bytes and _metadata stay empty, and the answer's
              // body is not passed on.
              StorageResult result;
              result._error = StorageErrorOf(http.Perform(MakeRequest(config, HttpMethod::Delete, url, authorization)),
                                             "delete");
              return result;
          },
          std::move(callback));
}

void FirebaseStorageClient::Update() {
    _calls.Update();
}

}  // namespace bramblewick
