// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "session_bus.h"

#include <dbus/dbus.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <utility>
#include <vector>

namespace pippanook {

namespace {

// Refused at once: nothing listens there, and it is no socket.
constexpr const char *Nowhere = "unix:path=/dev/null";

// Long enough for a loaded machine, short beside the start's stall limit.
constexpr int AnswerMilliseconds = 1500;

constexpr std::string_view UnixPath = "unix:path=";

// at-spi2-core's launcher of the accessibility bus, on the session bus.
constexpr const char *Launcher = "org.a11y.Bus";
constexpr const char *LauncherPath = "/org/a11y/bus";

bool isSocket(const std::string &path)
{
    struct stat file {};
    return ::stat(path.c_str(), &file) == 0 && S_ISSOCK(file.st_mode);
}

// The bus libdbus would use; with none, it would start one that outlives the game.
std::string sessionBusAddress()
{
    if (const char *address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return address;
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string path = runtime && *runtime ? std::string(runtime) + "/bus" : std::string();
    return !path.empty() && isSocket(path) ? std::string(UnixPath) + path : std::string();
}

// A lone unix:path=PATH where PATH is no socket: refused at once, no thread needed.
bool refusedAtOnce(const std::string &address)
{
    if (!address.starts_with(UnixPath))
        return false;
    const std::string path = address.substr(UnixPath.size());
    // Another key, another address or an escaped byte: left to libdbus to read.
    return !path.empty() && path.find_first_of(",;%") == std::string::npos && !isSocket(path);
}

struct CloseConnection {
    void operator()(DBusConnection *connection) const
    {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};
using Connection = std::unique_ptr<DBusConnection, CloseConnection>;

struct UnrefMessage {
    void operator()(DBusMessage *message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, UnrefMessage>;

// A private connection once the bus has answered Hello; null where it refused.
Connection greeted(const std::string &address)
{
    DBusError error;
    dbus_error_init(&error);
    Connection connection(dbus_connection_open_private(address.c_str(), &error));
    if (connection) {
        dbus_connection_set_exit_on_disconnect(connection.get(), FALSE);
        if (!dbus_bus_register(connection.get(), &error))
            connection.reset();
    }
    dbus_error_free(&error);
    return connection;
}

// Waits without a bound: the caller bounds the wait.
Message answer(DBusConnection *bus, DBusMessage *call)
{
    const Message asked(call);
    return asked ? Message(dbus_connection_send_with_reply_and_block(bus, call, DBUS_TIMEOUT_INFINITE, nullptr))
                 : nullptr;
}

bool statusOn(DBusConnection *bus, const char *flag)
{
    DBusMessage *get = dbus_message_new_method_call(Launcher, LauncherPath, DBUS_INTERFACE_PROPERTIES, "Get");
    const char *status = "org.a11y.Status";
    if (get)
        dbus_message_append_args(get, DBUS_TYPE_STRING, &status, DBUS_TYPE_STRING, &flag, DBUS_TYPE_INVALID);
    const Message reply = answer(bus, get);
    DBusMessageIter value;
    DBusMessageIter variant;
    dbus_bool_t on = FALSE;
    if (reply && dbus_message_iter_init(reply.get(), &value) &&
        dbus_message_iter_get_arg_type(&value) == DBUS_TYPE_VARIANT) {
        dbus_message_iter_recurse(&value, &variant);
        if (dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_BOOLEAN)
            dbus_message_iter_get_basic(&variant, &on);
    }
    return on;
}

std::string launcherBus(DBusConnection *bus)
{
    const Message reply = answer(bus, dbus_message_new_method_call(Launcher, LauncherPath, Launcher, "GetAddress"));
    const char *address = nullptr;
    if (!reply || !dbus_message_get_args(reply.get(), nullptr, DBUS_TYPE_STRING, &address, DBUS_TYPE_INVALID))
        return {};
    return address;
}

// Goes where the bridge goes, in its order: the launcher, the bus it gives
// where a screen reader is on, then each bus named.
void followBridge(const std::string &session, std::vector<std::string> buses)
{
    if (!session.empty())
        if (const Connection bus = greeted(session); bus && dbus_bus_name_has_owner(bus.get(), Launcher, nullptr))
            if (std::getenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") || statusOn(bus.get(), "ScreenReaderEnabled") ||
                statusOn(bus.get(), "IsEnabled"))
                buses.push_back(launcherBus(bus.get()));
    for (const std::string &address : buses)
        if (!address.empty() && !refusedAtOnce(address))
            greeted(address);
}

// libdbus waits without a bound while it logs in, whatever a call's timeout,
// so an exchange runs on a thread of its own, left behind if it is late.
bool endsInTime(std::function<void()> exchange)
{
    auto ended = std::make_shared<std::promise<void>>();
    std::future<void> end = ended->get_future();
    std::thread([exchange = std::move(exchange), ended] {
        exchange();
        ended->set_value();
    }).detach();
    return end.wait_for(std::chrono::milliseconds(AnswerMilliseconds)) == std::future_status::ready;
}

} // namespace

void skipSilentSessionBus()
{
    const std::string address = sessionBusAddress();
    // A refusal is an answer: the address stays.
    if (address.empty() || !(refusedAtOnce(address) || endsInTime([address] { greeted(address); })))
        ::setenv("DBUS_SESSION_BUS_ADDRESS", Nowhere, 1);
}

void skipSilentAccessibilityBus(std::string (*displayBus)())
{
    std::string session;
    std::vector<std::string> buses;
    // The bridge's own order: the variable's bus alone, where it names one.
    if (const char *named = std::getenv("AT_SPI_BUS_ADDRESS"); named && *named) {
        buses.emplace_back(named);
    } else {
        session = sessionBusAddress();
        if (refusedAtOnce(session))
            session.clear();
        buses.push_back(displayBus());
    }
    std::erase_if(buses, [](const std::string &address) { return address.empty() || refusedAtOnce(address); });
    if ((session.empty() && buses.empty()) ||
        endsInTime([session, buses = std::move(buses)] { followBridge(session, buses); }))
        return;
    ::setenv("AT_SPI_BUS_ADDRESS", Nowhere, 1);
}

} // namespace pippanook
