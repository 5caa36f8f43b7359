// Episode ratings (one score per player and episode, averaged) and episode comments.
#include "GameApi.h"

#include "Call.h"
#include "Database.h"
#include "HttpError.h"

namespace brindle::server {

namespace {

using Json = nlohmann::ordered_json;

// Scores are stars times ten.
constexpr std::int64_t kLowestScore = 10;
constexpr std::int64_t kHighestScore = 50;
constexpr std::size_t kMaxCommentBytes = 2000;
// Older comments stay in the table and are only left out of the answer.
constexpr int kShownComments = 20;

// The average of `count` scores summing to `sum`, rounded to nearest, ties to even.
std::int64_t RoundedAverage(std::int64_t sum, std::int64_t count) {
    // Only whole numbers are used, and count must be above 0. A sum of 50 over 3 gives 16 rest 2,
    // and twice the rest, 4, exceeds 3, so the result is 17. Ties go to the even neighbour: 45
    // over 2 stays 22, while 47 over 2 becomes 24.
    const std::int64_t quotient = sum / count;
    const std::int64_t twiceRest = 2 * (sum % count);
    if (twiceRest > count || (twiceRest == count && quotient % 2 != 0)) return quotient + 1;
    return quotient;
}

// The test on count avoids a division by zero. An episode nobody rated would show 0, which no real
// rating can give since scores start at 10.
Json RatingOf(std::int64_t episode, std::int64_t count, std::int64_t sum) {
    Json rating;
    rating["episode"] = episode;
    rating["ratedUser"] = count;
    rating["score"] = count > 0 ? RoundedAverage(sum, count) : 0;
    return rating;
}

} // namespace

// Only episodes with at least one rating are listed, in episode order.
Reply GameApi::Ratings(Call& call) {
    Json list = Json::array();
    for (Statement rows = call.db.Query("SELECT episode, COUNT(*), SUM(score) FROM ratings GROUP BY episode ORDER BY episode");
         rows.Step();)
        list.push_back(RatingOf(rows.Int(0), rows.Int(1), rows.Int(2)));
    return {list};
}

// Rating again replaces the player's score and leaves the number of raters alone: with 30 and 40
// stored, changing the 40 to 50 gives 2 raters and a score of 40.
Reply GameApi::Rate(Call& call) {
    const std::int64_t episode = call.Int("episode");
    const std::int64_t score = call.Int("score");
    if (score < kLowestScore || score > kHighestScore) throw HttpError(400, "\"score\" is from 10 to 50");
    call.db.Run("INSERT INTO ratings (player_id, episode, score) VALUES (?, ?, ?) "
                "ON CONFLICT (player_id, episode) DO UPDATE SET score = excluded.score",
                call.playerId, episode, score);
    // Read after the write, so the answer includes the caller's own score.
    Statement totals = call.db.Query("SELECT COUNT(*), SUM(score) FROM ratings WHERE episode = ?", episode);
    totals.Step();
    return {RatingOf(episode, totals.Int(0), totals.Int(1))};
}

Reply GameApi::Comments(Call& call) { return {EpisodeComments(call, call.QueryInt("episode"))}; }

// Answers with the same list as Comments, in which the new comment comes first. Each call adds a
// row, so sending the same text twice shows it twice.
Reply GameApi::Comment(Call& call) {
    const std::int64_t episode = call.Int("episode");
    const std::string content = call.Text("content", kMaxCommentBytes);
    // Only a zero-length text is refused here; one made of spaces passes.
    if (content.empty()) throw HttpError(400, "\"content\" is required");
    // The server stamps the comment; a time the client sends is not taken.
    call.db.Run("INSERT INTO comments (player_id, episode, content, datetime_ms) VALUES (?, ?, ?, ?)", call.playerId,
                episode, content, call.nowMs);
    return {EpisodeComments(call, episode)};
}

// Gathers the rows first and looks up the authors afterwards, when the query has been read to its
// end.
nlohmann::ordered_json GameApi::EpisodeComments(Call& call, std::int64_t episode) {
    struct Row {
        std::string playerId;
        std::string content;
        std::int64_t datetime;
    };
    std::vector<Row> rows;
    // The newest are picked by id, the order of arrival, and not by the time stamp.
    for (Statement query = call.db.Query("SELECT player_id, content, datetime_ms FROM comments WHERE episode = ? "
                                         "ORDER BY id DESC LIMIT ?",
                                         episode, kShownComments);
         query.Step();)
        rows.push_back({query.Text(0), query.Text(1), query.Int(2)});

    Json comments = Json::array();
    for (const Row& row : rows) {
        Json comment;
        comment["episode"] = episode;
        // Looked up for each comment, so an author's current profile is shown even on old
        // comments.
        comment["user"] = ProfileOf(call, row.playerId);
        comment["comment"] = Json{{"episode", episode}, {"content", row.content}, {"datetime", row.datetime}};
        comments.push_back(std::move(comment));
    }
    Json data;
    data["episode"] = episode;
    // An episode without comments gives an empty list here, not a missing key.
    data["selectedComments"] = std::move(comments);
    return data;
}

} // namespace brindle::server
