// Pictures the game uploads (photos of finished looks) and hands out by address.
#include "GameApi.h"

#include "Call.h"
#include "Crypto.h"
#include "Database.h"
#include "HttpError.h"

#include <httplib.h>

#include <algorithm>

namespace brindle::server {

namespace {

// Keeps uploaded PNG pictures in the database under random ids and serves them back by address.
// UploadImage builds the address from the same prefix and suffix that GetImage strips off again,
// so a change to either constant also breaks addresses already handed out.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::size_t kImageIdBytes = 16;
constexpr std::string_view kImagePrefix = "/images/";
constexpr std::string_view kImageSuffix = ".png";

// Sixteen bytes in hex make 32 characters. Upper-case digits are refused, so ids must be generated
// in lower case.
bool IsImageId(std::string_view id) {
    return id.size() == kImageIdBytes * 2 &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

} // namespace

Reply GameApi::UploadImage(Call& call) {
    if (!call.request.has_file("image")) throw HttpError(400, "the form has no \"image\" part");
    const httplib::MultipartFormData part = call.request.get_file_value("image");
    if (part.content.size() > kMaxImageBytes) throw HttpError(400, "the picture is larger than 8 MiB");
    // A part shorter than the signature, or empty, fails here too.
    if (!part.content.starts_with(kPngSignature)) throw HttpError(400, "the picture is not a PNG");

    const std::string id = Crypto::RandomHex(kImageIdBytes);
    call.db.Run("INSERT INTO images (id, player_id, bytes, created_ms) VALUES (?, ?, ?, ?)", id, call.playerId,
                Blob{part.content}, call.nowMs);
    return {nlohmann::ordered_json{{"url", PublicAddress() + std::string(kImagePrefix) + id + std::string(kImageSuffix)}}};
}

Reply GameApi::GetImage(Call& call) {
    // Addresses are unguessable, so a picture's address is all it takes to fetch it.
    std::string_view name = call.request.path;
    // Relies on the route matching this prefix: removing more characters than the path has would
    // be undefined behaviour. The suffix is tested before its removal for the same reason.
    name.remove_prefix(kImagePrefix.size());
    if (!name.ends_with(kImageSuffix)) throw HttpError(404, "no such picture");
    name.remove_suffix(kImageSuffix.size());
    if (!IsImageId(name)) throw HttpError(404, "no such picture");
    Statement image = call.db.Query("SELECT bytes FROM images WHERE id = ?", name);
    if (!image.Step()) throw HttpError(404, "no such picture");
    return Reply::Raw(image.Text(0), "image/png");
}

} // namespace brindle::server
