// The mirrored saves, the data reset, pictures and story ratings.
#include "ServerProcess.h"

#include <gtest/gtest.h>

#include <httplib.h>

namespace brindle::server::testing {
namespace {

// Exercises the save, reset, picture and rating endpoints of a running server over HTTP. Each test
// constructs its own ServerProcess and registers devices on it, and the token sent with a request
// decides whose data it touches. Answers are checked by status first, with ASSERT where later
// steps depend on them, and then by their data. The saves ledger counts rows across players, which
// shows what a request did to others.
constexpr std::size_t kMiB = 1024 * 1024;

// A JSON object text of exactly `bytes` bytes.
std::string ObjectOfSize(std::size_t bytes) {
    // The frame is 8 bytes long, so 1 MiB takes 1,048,568 filler characters. `bytes` must be at
    // least 8, because the subtraction is unsigned.
    const std::string frame = R"({"a":""})";
    return R"({"a":")" + std::string(bytes - frame.size(), 'x') + R"("})";
}

TEST(ServerSaves, KeepsTheThreeSavesAsSentAndRefusesAnythingElse) {
    ServerProcess server;
    const Device device = server.NewDevice("phone-1");
    // Both parts are JSON values rather than strings, so a refused case can send an object where a
    // text belongs.
    auto save = [&](const nlohmann::json& key, const nlohmann::json& value) {
        return server.Post("/client-custom-data", {{"key", key}, {"value", value}}, device.token).status;
    };
    ASSERT_EQ(save("UserProxy", R"({"Items":{"3":100}})"), 200);
    ASSERT_EQ(save("MergeProxy", "{}"), 200);
    ASSERT_EQ(save("UserProxy", R"({"Items":{"3":120}})"), 200) << "a later text replaces the earlier one";

    const struct {
        const char* name;
        nlohmann::json key;
        nlohmann::json value;
    } kRefused[] = {
        {"unknown save", "CommonProxy", "{}"},
        {"not JSON", "UserProxy", "{\"Items\":"},
        {"a list", "UserProxy", "[1,2]"},
        {"a number", "UserProxy", "7"},
        {"value not a text", "UserProxy", nlohmann::json::object()},
        {"over 1 MiB", "UserProxy", ObjectOfSize(kMiB + 1)},
    };
    // None of these may change what is stored: the load further down still finds the 120 written
    // before them.
    for (const auto& refused : kRefused) EXPECT_EQ(save(refused.key, refused.value), 400) << refused.name;
    EXPECT_EQ(server.PostRaw("/client-custom-data", "key=UserProxy", device.token).status, 400);

    // Four names are asked for and two come back. ActivityProxy has not been saved yet and Other
    // is no save, and both are left out rather than answered with an error or a null. The values
    // return as the texts that were sent, not as parsed JSON.
    const Answer loaded = server.Get("/client-custom-data?keys=MergeProxy,ActivityProxy,UserProxy,Other", device.token);
    ASSERT_EQ(loaded.status, 200);
    EXPECT_EQ(loaded.Data(), nlohmann::json::parse(R"([{"key":"MergeProxy","value":"{}"},
                                                       {"key":"UserProxy","value":"{\"Items\":{\"3\":120}}"}])"));

    // Together with the refused size of one byte more, this pins the limit to the exact byte.
    const std::string largest = ObjectOfSize(kMiB);
    ASSERT_EQ(save("ActivityProxy", largest), 200) << "exactly 1 MiB is allowed";
    EXPECT_EQ(server.Get("/client-custom-data?keys=ActivityProxy", device.token).Data().at(0).at("value"), largest);

    // Saves belong to the player: another device sees none of them.
    const Device other = server.NewDevice("phone-2");
    EXPECT_EQ(server.Get("/client-custom-data?keys=UserProxy", other.token).Data(), nlohmann::json::array());
}

TEST(ServerSaves, ResetEmptiesThePlayersSavesAndEvents) {
    ServerProcess server;
    const Device first = server.NewDevice("phone-1");
    ASSERT_EQ(server.SignIn(first, "APPLE", "apple-sandbox-dev").status, 200);
    const Device second = server.NewDevice("phone-2");
    // Both devices sign in with the same account, yet they stay separate players here: their saves
    // are written and counted apart.
    ASSERT_EQ(server.SignIn(second, "APPLE", "apple-sandbox-dev").status, 200);
    // The reset must have an event to remove, or the empty list checked after it would prove
    // nothing.
    ASSERT_EQ(server.Get("/events", first.token).Data().size(), 1u);
    for (const char* key : {"UserProxy", "ActivityProxy"}) {
        ASSERT_EQ(server.Post("/client-custom-data", {{"key", key}, {"value", R"({"x":1})"}}, first.token).status, 200);
        ASSERT_EQ(server.Post("/client-custom-data", {{"key", key}, {"value", R"({"y":2})"}}, second.token).status, 200);
    }

    const Answer reset = server.Post("/reset", nlohmann::json::object(), first.token);
    ASSERT_EQ(reset.status, 200);
    EXPECT_EQ(reset.Data(), true);
    EXPECT_EQ(server.Get("/client-custom-data?keys=UserProxy,ActivityProxy,MergeProxy", first.token).Data(), nlohmann::json::array());
    EXPECT_TRUE(server.Get("/events", first.token).Data().empty());
    EXPECT_EQ(server.Get("/client-custom-data?keys=UserProxy", second.token).Data().size(), 1u) << "other players keep theirs";
    // Two saves for each of two players make four rows. The reset removes the first player's two
    // and leaves two.
    EXPECT_EQ(server.Ledger("saves").size(), 2u);
}

TEST(ServerSaves, StoresPngPicturesAndHandsThemOutByAddress) {
    ServerProcess server;
    const Device device = server.NewDevice("phone-1");
    // The lengths are given because the second literal starts with NUL bytes, and a string built
    // from the bare pointer would end at the first one. Only the signature and the start of the
    // first chunk are real PNG, so the upload passes without being a drawable picture.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\rIHDR", 8) + "rest-of-picture";

    httplib::Client client(server.Address());
    auto upload = [&](const std::string& content) {
        // The file name and content type claim PNG for every upload, so a refusal has to come from
        // the bytes or their size.
        const httplib::MultipartFormDataItems items = {{"image", content, "final_1.png", "image/png"}};
        return client.Post("/images", {{"Authorization", device.token}}, items);
    };
    const auto stored = upload(png);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->status, 200);
    const std::string url = nlohmann::json::parse(stored->body).at("data").at("url");
    ASSERT_TRUE(url.starts_with(server.Address() + "/images/")) << url;

    // The client already holds the server's address, so only the path is passed. The prefix check
    // above makes this cut valid.
    const auto fetched = client.Get(url.substr(server.Address().size()));
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->status, 200) << "a picture's address needs no token";
    EXPECT_EQ(fetched->body, png);

    EXPECT_EQ(upload("GIF89a-not-a-png")->status, 400);
    // The content starts like the accepted picture, so only its size, 31 bytes over the limit,
    // sets it apart.
    EXPECT_EQ(upload(png + std::string(8 * 1024 * 1024, 'p'))->status, 400) << "over 8 MiB";
    EXPECT_EQ(client.Get("/images/00000000000000000000000000000000.png")->status, 404);
    // A path that climbs out of the picture folder towards the database file is answered like an
    // unknown picture.
    EXPECT_EQ(client.Get("/images/../server.sqlite")->status, 404);
}

TEST(ServerSaves, RatingsAverageOneScorePerPlayerRoundedToEven) {
    ServerProcess server;
    std::vector<Device> players;
    for (const char* id : {"a", "b", "c"}) players.push_back(server.NewDevice(id));
    auto rate = [&](const Device& device, int episode, int score) {
        return server.Post("/story/ratings", {{"episode", episode}, {"score", score}, {"ratedUser", 0}}, device.token);
    };
    ASSERT_EQ(rate(players[0], 1, 10).status, 200);
    // The mean of 10 and 11 is 10.5, and rounding half up would give 11. The ratedUser in the
    // answer is the number of players who rated, not the 0 sent in the request.
    const Answer tie = rate(players[1], 1, 11);
    EXPECT_EQ(tie.Data(), nlohmann::json::parse(R"({"episode":1,"ratedUser":2,"score":10})")) << "10.5 rounds to 10";
    ASSERT_EQ(rate(players[2], 1, 20).status, 200);
    ASSERT_EQ(rate(players[0], 1, 50).status, 200) << "a second rating replaces the player's first";
    ASSERT_EQ(rate(players[0], 2, 40).status, 200);
    EXPECT_EQ(rate(players[0], 2, 9).status, 400);
    EXPECT_EQ(rate(players[0], 2, 51).status, 400);

    // Episode 1 now holds 50, 11 and 20, which is 81 / 3 = 27. Had the replaced 10 still counted,
    // the mean would be 91 / 4 = 22.75. Episode 2 still reads 40 from one player, so the refused 9
    // and 51 left no trace.
    EXPECT_EQ(server.Get("/story/ratings", players[1].token).Data(),
              nlohmann::json::parse(R"([{"episode":1,"ratedUser":3,"score":27},{"episode":2,"ratedUser":1,"score":40}])"));

    // This player has rated only episode 1, so commenting on an episode does not require a rating
    // for it.
    const Answer commented = server.Post("/story/comments", {{"episode", 2}, {"content", "Loved it"}, {"datetime", 1}}, players[1].token);
    ASSERT_EQ(commented.status, 200);
    const auto comment = commented.Data().at("selectedComments").at(0);
    EXPECT_EQ(comment.at("comment").at("content"), "Loved it");
    EXPECT_GT(comment.at("comment").at("datetime").get<std::int64_t>(), 1) << "the server stamps the time";
    EXPECT_EQ(comment.at("user").at("id"), players[1].playerId);
    EXPECT_EQ(server.Get("/story/comments?episode=2", players[2].token).Data(), commented.Data());
}

} // namespace
} // namespace brindle::server::testing
