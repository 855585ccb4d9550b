// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#include "session_bus.h"

#include <dbus/dbus.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <thread>

namespace pippanook {

namespace {

// Refused at once: nothing listens there, and it is no socket.
constexpr const char *Nowhere = "unix:path=/dev/null";

// Long enough for a bus on a loaded machine, short beside the start's own
// four-second stall limit.
constexpr int AnswerMilliseconds = 1500;

constexpr std::string_view UnixPath = "unix:path=";

bool isSocket(const std::string &path)
{
    struct stat file {};
    return ::stat(path.c_str(), &file) == 0 && S_ISSOCK(file.st_mode);
}

// The bus libdbus would use: the variable's, else the user's bus in the
// runtime directory; else it would start one of its own, which outlives the
// game.
std::string sessionBusAddress()
{
    if (const char *address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return address;
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string path = runtime && *runtime ? std::string(runtime) + "/bus" : std::string();
    return !path.empty() && isSocket(path) ? std::string(UnixPath) + path : std::string();
}

// A lone unix:path=PATH where PATH is no socket: libdbus, and so the
// toolkit, is refused at once, which spares the thread below.
bool refusedAtOnce(const std::string &address)
{
    if (!address.starts_with(UnixPath))
        return false;
    const std::string path = address.substr(UnixPath.size());
    // Another key, another address or an escaped byte: left to libdbus to read.
    return !path.empty() && path.find_first_of(",;%") == std::string::npos && !isSocket(path);
}

// Whether the bus answers Hello, its first call; a refusal is an answer.
bool helloAnswered(const std::string &address)
{
    DBusError error;
    dbus_error_init(&error);
    DBusConnection *connection = dbus_connection_open_private(address.c_str(), &error);
    if (!connection) {
        dbus_error_free(&error);
        return true; // refused at once: the toolkit will be too, without waiting
    }
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    DBusMessage *hello = dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello");
    DBusMessage *reply = hello ? dbus_connection_send_with_reply_and_block(connection, hello, -1, &error) : nullptr;
    const bool answered = reply || !dbus_error_has_name(&error, DBUS_ERROR_NO_REPLY);
    if (reply)
        dbus_message_unref(reply);
    if (hello)
        dbus_message_unref(hello);
    dbus_error_free(&error);
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
    return answered;
}

// libdbus waits without a bound while it logs in, whatever time a call is
// given, so the exchange runs on a thread of its own, left behind if the
// bus never answers.
bool answersInTime(const std::string &address)
{
    auto answered = std::make_shared<std::promise<bool>>();
    std::future<bool> answer = answered->get_future();
    std::thread([address, answered] { answered->set_value(helloAnswered(address)); }).detach();
    return answer.wait_for(std::chrono::milliseconds(AnswerMilliseconds)) == std::future_status::ready && answer.get();
}

} // namespace

void skipSilentSessionBus()
{
    const std::string address = sessionBusAddress();
    // A refusal is an answer: the address stays, as helloAnswered() has it.
    if (address.empty() || !(refusedAtOnce(address) || answersInTime(address)))
        ::setenv("DBUS_SESSION_BUS_ADDRESS", Nowhere, 1);
}

} // namespace pippanook
