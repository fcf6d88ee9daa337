"""What the recipe reads from a company's own files, so that nothing is written down twice."""

import json
import re
from pathlib import Path

COMPANIES = Path(__file__).parent.parent / "companies"


class Company:
    def __init__(self, name):
        self.name = name
        self.version = self.read("RemoteConfig")["configVersion"]

        settings = self.read("Settings")
        self.is_event = "TimedEventSettings" in settings
        self.max_line_level = settings["AssemblyLineCalculator"]["maxUpgradeLevel"]
        self.max_transport_level = settings["AssemblyTrainCalculator"]["maxUpgradeLevel"]

        # For each site, the rank that each of its lines comes with.
        self.line_ranks = [
            [line["UnlockPrestige"] for island in site["AssemblyIslands"] for line in island["AssemblyLines"]]
            for site in self.read("Company")["AssemblySites"]
        ]
        self.ranks = range(1, max(map(max, self.line_ranks)) + 1)

        # Each manager's entry, with the fields of the element they work for.
        self.managers = [
            {**element["_id"], **manager}
            for element in self.read("Managers")["_managerCollections"]
            for manager in element["ManagerConfigs"]
        ]

    def read(self, file):
        text = (COMPANIES / self.name / f"{file}.json").read_text(encoding="utf-8")
        return json.loads(re.sub(r"^\s*//.*$", "", text, flags=re.MULTILINE))
