# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

"""A display far away: forwards TCP connections on a free port of 127.0.0.1
to an X server's socket, holding every chunk the given seconds each way.
With ANSWERS, only the server's first ANSWERS chunks on each connection are
held, and the rest passes at once: a few long silences in a quick start.
Prints the display number that reaches it, then serves until killed.
Usage: python3 delay_link.py SECONDS UNIX_SOCKET [ANSWERS]"""
import asyncio
import sys

delay = float(sys.argv[1])
target = sys.argv[2]
answers = int(sys.argv[3]) if len(sys.argv) > 3 else None


async def carry(reader, writer, held=None):
    chunks = asyncio.Queue()

    async def take():
        taken = 0
        while True:
            data = await reader.read(65536)
            wait = delay if held is None or taken < held else 0
            taken += 1
            await chunks.put((asyncio.get_running_loop().time() + wait, data))
            if not data:
                return

    async def give():
        while True:
            due, data = await chunks.get()
            await asyncio.sleep(max(0, due - asyncio.get_running_loop().time()))
            if not data:
                writer.close()
                return
            writer.write(data)
            await writer.drain()

    await asyncio.gather(take(), give())


async def connection(client_reader, client_writer):
    server_reader, server_writer = await asyncio.open_unix_connection(target)
    await asyncio.gather(carry(client_reader, server_writer, 0 if answers is not None else None),
                         carry(server_reader, client_writer, answers), return_exceptions=True)


async def main():
    server = await asyncio.start_server(connection, "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1] - 6000, flush=True)
    await server.serve_forever()


asyncio.run(main())
