/*
 * Serves switch changes and ledger listings over HTTP. Install ties each path to a member
 * function, and successful answers pass through one helper that wraps them in the envelope. A
 * switch change is applied first and then carried over to the game listener through the callback,
 * with the offline switch put back if the callback fails. The listings read the shared connection
 * under its mutex and build their rows in a fixed order.
 */
#include "ControlApi.h"

#include "Call.h"
#include "Database.h"
#include "ServerLog.h"
#include "Switches.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <mutex>

namespace brindle::server {

namespace {

using Json = nlohmann::ordered_json;

// The time is SystemMs in whole seconds, so 1999 ms reads as 1, and it does not follow the clock
// switch as the game's envelope does. The ordered JSON type keeps the members in the order they
// are set.
void Answer(httplib::Response& response, Json data) {
    Json envelope;
    envelope["data"] = std::move(data);
    envelope["code"] = 0;
    envelope["message"] = "";
    envelope["time_unix"] = SystemMs() / 1000;
    response.set_content(envelope.dump(), "application/json");
}

// Serialises switch changes, so that the game listener is closed or opened by one at a time.
std::mutex g_changeMutex;

} // namespace

ControlApi::ControlApi(Database& db, Switches& switches, std::function<void(bool offline)> setOffline)
    : m_db(db), m_switches(switches), m_setOffline(std::move(setOffline)) {}

void ControlApi::Install(httplib::Server& server) {
    // Wraps a member function in the plain callable httplib expects. The callable keeps the bare
    // this pointer, so this object must outlive the server's use of its routes.
    auto bind = [this](void (ControlApi::*handler)(const httplib::Request&, httplib::Response&)) {
        return [this, handler](const httplib::Request& request, httplib::Response& response) { (this->*handler)(request, response); };
    };
    server.Get("/control/switches", bind(&ControlApi::ReadSwitches));
    server.Put("/control/switches", bind(&ControlApi::ChangeSwitches));
    server.Get("/control/purchases", bind(&ControlApi::Purchases));
    server.Get("/control/saves", bind(&ControlApi::Saves));
    server.Get("/control/events", bind(&ControlApi::Events));
    server.set_exception_handler([](const httplib::Request& request, httplib::Response& response, std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            ServerLog::Error("control {} {}: {}", request.method, request.path, e.what());
        } catch (...) {
            ServerLog::Error("control {} {}: failed", request.method, request.path);
        }
        // The exception's text goes to the log alone; the caller gets a fixed sentence.
        response.status = 500;
        response.set_content("internal error", "text/plain");
    });
}

void ControlApi::ReadSwitches(const httplib::Request&, httplib::Response& response) {
    Answer(response, Switches::ToJson(m_switches.Get()));
}

void ControlApi::ChangeSwitches(const httplib::Request& request, httplib::Response& response) {
    // A malformed body does not throw here but reaches Apply as a discarded value.
    const nlohmann::json changes = nlohmann::json::parse(request.body, nullptr, false);
    // The lock comes before the old state is read. Otherwise two requests could both see the
    // server online and both close the listener.
    std::lock_guard lock(g_changeMutex);
    const bool wasOffline = m_switches.Get().offline;
    SwitchState state;
    try {
        state = m_switches.Apply(changes);
    } catch (const std::invalid_argument& e) {
        response.status = 400;
        response.set_content(e.what(), "text/plain");
        return;
    }
    // The callback runs only when offline really changed, so a request that sets another switch,
    // or repeats the present value, leaves the listener alone.
    if (state.offline != wasOffline) {
        try {
            m_setOffline(state.offline);
        } catch (const std::exception& e) {
            ServerLog::Error("cannot come back online: {}", e.what());
            // The new state was already stored, but the listener did not reopen. Setting offline
            // back to true keeps the switches in step with it, and lets a later request to go
            // online count as a change and try again.
            m_switches.Apply(nlohmann::json{{"offline", true}});
            response.status = 500;
            response.set_content("cannot come back online", "text/plain");
            return;
        }
    }
    ServerLog::Info("switches now {}", Switches::ToJson(state).dump());
    Answer(response, Switches::ToJson(state));
}

void ControlApi::Purchases(const httplib::Request&, httplib::Response& response) {
    Json list = Json::array();
    // Statements step through the one shared connection, so the mutex is held until the function
    // returns. A single SELECT needs no Transaction around it.
    std::lock_guard lock(m_db.Mutex());
    // Purchases made in the same millisecond are ordered by transaction_id, which keeps the
    // listing stable between calls. The statement belongs to the loop and is finalized before the
    // answer is written.
    for (Statement rows = m_db.Query("SELECT transaction_id, player_id, device_id, item_id, activity_id, lang, price_cents, "
                                     "created_ms FROM purchases ORDER BY created_ms, transaction_id");
         rows.Step();) {
        Json row;
        row["transactionId"] = rows.Text(0);
        row["playerId"] = rows.Text(1);
        row["deviceId"] = rows.Text(2);
        row["itemId"] = rows.Int(3);
        row["activityId"] = rows.Int(4);
        row["lang"] = rows.Text(5);
        row["priceCents"] = rows.Int(6);
        row["timeMs"] = rows.Int(7);
        list.push_back(std::move(row));
    }
    Answer(response, std::move(list));
}

void ControlApi::Saves(const httplib::Request&, httplib::Response& response) {
    Json list = Json::array();
    std::lock_guard lock(m_db.Mutex());
    for (Statement rows = m_db.Query("SELECT player_id, key, value, updated_ms FROM saves ORDER BY player_id, key"); rows.Step();) {
        Json row;
        row["playerId"] = rows.Text(0);
        row["key"] = rows.Text(1);
        row["value"] = rows.Text(2);
        row["timeMs"] = rows.Int(3);
        list.push_back(std::move(row));
    }
    Answer(response, std::move(list));
}

void ControlApi::Events(const httplib::Request&, httplib::Response& response) {
    Json list = Json::array();
    std::lock_guard lock(m_db.Mutex());
    // The player comes from the device's row as it stands now, since the query takes only the
    // device from the event. The inner join leaves out an event whose device has no row.
    for (Statement rows = m_db.Query("SELECT e.id, e.device_id, d.player_id, e.type, e.acked, e.created_ms FROM events e "
                                     "JOIN devices d ON d.id = e.device_id ORDER BY e.id");
         rows.Step();) {
        Json row;
        // As text, an id above 2^53 keeps its digits even in a reader that holds numbers as
        // doubles.
        row["id"] = std::to_string(rows.Int(0));
        row["deviceId"] = rows.Text(1);
        row["playerId"] = rows.Text(2);
        row["type"] = rows.Text(3);
        row["acked"] = rows.Int(4) != 0;
        row["timeMs"] = rows.Int(5);
        list.push_back(std::move(row));
    }
    Answer(response, std::move(list));
}

} // namespace brindle::server
