"""Writes the balance document of every company into a folder. docs/balance.md explains the recipe.

A company's document is put together from the modules of its folder: each has a section(company) that returns
the keys of one topic.
"""

import importlib
import json
import sys
from pathlib import Path

from company import Company

# Company name: folder of topics.
COMPANIES = {
    "MainComp": "main",
    "WesternComp": "event",
    "JapanComp": "event",
}


def build(company):
    document = {"config_version": company.version, "config_code": "B"}
    folder = COMPANIES[company.name]
    for path in sorted((Path(__file__).parent / folder).glob("*.py")):
        section = importlib.import_module(f"{folder}.{path.stem}").section(company)
        if repeated := section.keys() & document.keys():
            raise ValueError(f"{path} sets {sorted(repeated)} a second time")
        document.update(section)
    return document


def main(output):
    output.mkdir(parents=True, exist_ok=True)
    for name in COMPANIES:
        text = json.dumps(build(Company(name)), separators=(",", ":"), allow_nan=False)
        (output / f"{name}.json").write_text(text)


if __name__ == "__main__":
    main(Path(sys.argv[1]))
