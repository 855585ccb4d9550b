# SPDX-FileCopyrightText: 2026 the Pippanook developers
# SPDX-License-Identifier: MIT

"""A display far away: forwards TCP connections on a free port of 127.0.0.1
to an X server's socket, holding every chunk the given seconds each way.
Prints the display number that reaches it, then serves until killed.
Usage: python3 delay_link.py SECONDS UNIX_SOCKET"""
import asyncio
import sys

delay = float(sys.argv[1])
target = sys.argv[2]


async def carry(reader, writer):
    chunks = asyncio.Queue()

    async def take():
        while True:
            data = await reader.read(65536)
            await chunks.put((asyncio.get_running_loop().time() + delay, data))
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
    await asyncio.gather(carry(client_reader, server_writer), carry(server_reader, client_writer),
                         return_exceptions=True)


async def main():
    server = await asyncio.start_server(connection, "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1] - 6000, flush=True)
    await server.serve_forever()


asyncio.run(main())
