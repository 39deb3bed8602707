"""The demo back office: the school's pages and APIs as the client reads them, on loopback."""
