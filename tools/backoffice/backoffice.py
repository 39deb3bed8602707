#!/usr/bin/python3
"""The demo back office: the school's pages and back-office APIs for the client, on 127.0.0.1.

  /usr/bin/python3 tools/backoffice/backoffice.py [--port N] [--secret-file F] [--record FILE]
      [--auto-login BASE=ID:LECTURE ...] [--offer-update VERSION --package FILE]
      [--fault PATH=slow|drop|500|badjson ...]

--port 0 (the default) takes a free port; the port is printed on the first line of stdout once the
server listens. --secret-file is the broker's secret (tools/broker/broker.py), so the "sig" of the
lesson opens the broker; without it a secret is made at start and the signatures open nothing.
A test fixture and demo, not a product server: it listens on loopback only and keeps its sessions
in memory.
"""
import argparse
import asyncio
import os
import signal
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from aiohttp import web  # noqa: E402  (Debian's python3-aiohttp, hence /usr/bin/python3)

from backoffice.api_routes import ApiRoutes  # noqa: E402
from backoffice.demo_data import DemoData  # noqa: E402
from backoffice.fault_plan import FaultPlan  # noqa: E402
from backoffice.office_state import OfficeState, UpdateOffer  # noqa: E402
from backoffice.page_renderer import PageRenderer  # noqa: E402
from backoffice.page_routes import PageRoutes  # noqa: E402
from backoffice.request_guard import BODY_CAP, RequestGuard  # noqa: E402
from backoffice.request_record import RequestRecord  # noqa: E402


def parse_args(argv: list[str]) -> argparse.Namespace:
    p = argparse.ArgumentParser(description="demo back office of VekoLiveClient (loopback only)")
    p.add_argument("--port", type=int, default=0, help="port on 127.0.0.1; 0 takes a free one (printed)")
    p.add_argument("--secret-file", help="the broker's secret, for the lesson's \"sig\"")
    p.add_argument("--record", help="append one JSON line per request to this file")
    p.add_argument("--auto-login", action="append", default=[], metavar="BASE=ID:LECTURE",
                   help="the first login page of BASE logs ID in and enters LECTURE (once per run)")
    p.add_argument("--offer-update", metavar="VERSION", help="offer this version once per run")
    p.add_argument("--package", help="the signed package of --offer-update (FILE and FILE.sig)")
    p.add_argument("--fault", action="append", default=[], metavar="PATH=KIND",
                   help="stage a fault on PATH: slow, drop, 500 or badjson")
    p.add_argument("--data", default=os.path.join(HERE, "demo.json"), help=argparse.SUPPRESS)
    args = p.parse_args(argv)
    if bool(args.offer_update) != bool(args.package):
        p.error("--offer-update and --package go together")
    return args


async def serve(args: argparse.Namespace) -> None:
    data = DemoData(args.data)
    try:
        faults = FaultPlan(args.fault)
        offer = UpdateOffer(args.offer_update, args.package) if args.offer_update else None
        auto = dict(OfficeState.parse_auto_login(data, spec) for spec in args.auto_login)
    except ValueError as e:
        sys.exit(f"backoffice.py: {e}")
    record = RequestRecord(args.record)
    state = OfficeState(data, record, OfficeState.read_secret(args.secret_file), "", auto, offer)
    app = web.Application(middlewares=[RequestGuard(record, faults).middleware], client_max_size=BODY_CAP + 1)
    PageRoutes(state, PageRenderer(os.path.join(HERE, "pages"))).add_to(app)
    ApiRoutes(state).add_to(app)
    app.router.add_static("/static", os.path.join(HERE, "static"), follow_symlinks=False)
    runner = web.AppRunner(app, access_log=None)
    await runner.setup()
    site = web.TCPSite(runner, "127.0.0.1", args.port, shutdown_timeout=1.0)
    await site.start()
    port = site._server.sockets[0].getsockname()[1]
    # Picture and page URLs name the address the server listens on, never the request's Host.
    state.origin = f"http://127.0.0.1:{port}"
    print(port, flush=True)
    stop = asyncio.Event()
    loop = asyncio.get_running_loop()
    for sig in (signal.SIGINT, signal.SIGTERM):
        loop.add_signal_handler(sig, stop.set)
    await stop.wait()
    await runner.cleanup()
    record.close()


def main() -> int:
    asyncio.run(serve(parse_args(sys.argv[1:])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
