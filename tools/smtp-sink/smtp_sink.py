#!/usr/bin/python3
"""An SMTP server on 127.0.0.1 that keeps what it is sent, for tests of mail delivery.

    smtp_sink.py FOLDER

Listens on a free port of 127.0.0.1 and prints the port number on a line of its own once it
accepts connections. Every message it accepts becomes FOLDER/N.eml (the DATA bytes as they
arrived), N counting from 1, beside what a mail reader makes of it, each in UTF-8:
N.rcpt (the envelope recipients, one a line), N.to and N.subject (the headers decoded) and
N.body (the text decoded). It relays nothing. It runs until its standard input closes.
"""
import asyncio
import email
import email.policy
import pathlib
import sys

from aiosmtpd.smtp import SMTP


class Keeper:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        stem = self.folder / str(self.count)
        # Read as a local mailbox would store it: lines end with LF, not SMTP's CR LF.
        stored = envelope.original_content.replace(b"\r\n", b"\n")
        message = email.message_from_bytes(stored, policy=email.policy.default)
        decoded = {
            ".rcpt": "".join(rcpt + "\n" for rcpt in envelope.rcpt_tos),
            ".to": str(message["To"] or ""),
            ".subject": str(message["Subject"] or ""),
            ".body": message.get_content(),
        }
        for suffix, text in decoded.items():
            stem.with_suffix(suffix).write_text(text, encoding="utf-8")
        # The message last: a reader that sees N.eml finds the rest written.
        partial = stem.with_suffix(".part")
        partial.write_bytes(envelope.original_content)
        partial.rename(stem.with_suffix(".eml"))
        return "250 Message accepted for delivery"


async def serve(folder):
    loop = asyncio.get_running_loop()
    keeper = Keeper(folder)
    server = await loop.create_server(lambda: SMTP(keeper, hostname="localhost"), host="127.0.0.1", port=0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await loop.run_in_executor(None, sys.stdin.buffer.read)
    server.close()
    await server.wait_closed()


if __name__ == "__main__":
    asyncio.run(serve(pathlib.Path(sys.argv[1])))
