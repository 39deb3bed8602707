"""The HTML pages of pages/, filled with escaped values."""
import html
import os
from string import Template


class PageRenderer:
    def __init__(self, folder: str):
        self._folder = folder
        self._templates: dict[str, Template] = {}

    def render(self, page: str, **values: str) -> str:
        """Plain values are HTML-escaped; keys ending in _html are inserted as they are."""
        if page not in self._templates:
            with open(os.path.join(self._folder, page), encoding="utf-8") as f:
                self._templates[page] = Template(f.read())
        filled = {k: (v if k.endswith("_html") else html.escape(str(v), quote=True)) for k, v in values.items()}
        return self._templates[page].substitute(filled)
