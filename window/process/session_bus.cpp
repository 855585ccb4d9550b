#include "session_bus.h"

#include <dbus/dbus.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace pippanook {

namespace {

// Refused at once: nothing listens there, and it is no socket.
constexpr const char *Nowhere = "unix:path=/dev/null";

// Long enough for a bus on a loaded machine, short beside the start's own
// four-second stall limit.
constexpr int AnswerMilliseconds = 1500;

// The bus libdbus would use: the variable's, else the user's bus in the
// runtime directory; else it would start one of its own, which outlives the
// game.
std::string sessionBusAddress()
{
    if (const char *address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return address;
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string path = runtime && *runtime ? std::string(runtime) + "/bus" : std::string();
    struct stat file {};
    return !path.empty() && ::stat(path.c_str(), &file) == 0 && S_ISSOCK(file.st_mode) ? "unix:path=" + path
                                                                                       : std::string();
}

// The bus's first answer, the reply to Hello, within the time given. libdbus
// itself: it bounds the whole exchange, the login included.
bool answers(const char *address)
{
    DBusError error;
    dbus_error_init(&error);
    DBusConnection *connection = dbus_connection_open_private(address, &error);
    if (!connection) {
        dbus_error_free(&error);
        return true; // refused at once: the toolkit will be too, without waiting
    }
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    DBusMessage *hello = dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello");
    DBusMessage *reply =
        hello ? dbus_connection_send_with_reply_and_block(connection, hello, AnswerMilliseconds, &error) : nullptr;
    const bool answered = reply != nullptr;
    if (reply)
        dbus_message_unref(reply);
    if (hello)
        dbus_message_unref(hello);
    dbus_error_free(&error);
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
    return answered;
}

} // namespace

void skipSilentSessionBus()
{
    const std::string address = sessionBusAddress();
    if (address.empty() || !answers(address.c_str()))
        ::setenv("DBUS_SESSION_BUS_ADDRESS", Nowhere, 1);
}

} // namespace pippanook
