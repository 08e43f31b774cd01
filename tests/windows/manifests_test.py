#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Padrune Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the Windows packages tell Windows and winget, read from what was built:

- the setup's manifest asks for no elevation (a per-user install needs none; it starts itself
  again elevated only for all users);
- padrune.exe's manifest (in the zip, as shipped) asks for none either, and declares Common
  Controls 6, per-monitor DPI awareness (the version the program tells Qt of) and long paths;
- the winget manifests (version, installer, English locale) hold the fields winget reads, no
  others, the build's version and the installer's SHA-256, one installer for the user and one
  for the machine with the switches the installer knows, and the installer's exit status for a
  running Padrune.

    manifests_test.py SETUP.exe ZIP WINGET-FOLDER VERSION PADRUNE.NSI

Exits 77 (skipped) where the packages are not made yet, or wrestool (icoutils) or Python's YAML
(python3-yaml) is missing.
"""

import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def skip(reason):
    print(f"skipped: {reason}")
    sys.exit(77)


ASM1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM3 = "{urn:schemas-microsoft-com:asm.v3}"
SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"


def manifest_of(executable):
    """The application manifest a Windows executable carries (resource type 24)."""
    raw = subprocess.run(["wrestool", "-x", "--raw", "-t", "24", executable],
                         capture_output=True, check=True).stdout
    check(raw, f"{os.path.basename(executable)} carries no manifest")
    return ET.fromstring(raw)


def execution_level(manifest):
    level = manifest.find(f".//{ASM3}requestedExecutionLevel")
    return None if level is None else level.get("level")


def check_setup(setup):
    level = execution_level(manifest_of(setup))
    check(level == "asInvoker", f"the setup asks for {level!r}, not asInvoker")


def check_program(zip_path):
    with tempfile.TemporaryDirectory() as folder:
        with zipfile.ZipFile(zip_path) as archive:
            exe = archive.extract("Padrune/padrune.exe", folder)
        manifest = manifest_of(exe)
    check(execution_level(manifest) == "asInvoker", "padrune.exe asks for elevation")
    controls = [a for a in manifest.iter(f"{ASM1}assemblyIdentity")
                if a.get("name") == "Microsoft.Windows.Common-Controls"]
    check(controls and controls[0].get("version") == "6.0.0.0",
          "padrune.exe does not depend on Common Controls 6")
    settings = manifest.find(f"{ASM3}application/{ASM3}windowsSettings")
    if not check(settings is not None, "padrune.exe declares no Windows settings"):
        return
    # Per monitor, version 1, which Qt is told of; a version 2 Qt 6.4 could not tell apart.
    check(settings.findtext(f"{SETTINGS_2005}dpiAware", "").strip() == "true/pm",
          "padrune.exe is not per-monitor DPI aware")
    check(settings.find(f"{SETTINGS_2016}dpiAwareness") is None,
          "padrune.exe declares a DPI awareness that Qt is not told of")
    check(settings.findtext(f"{SETTINGS_2016}longPathAware", "").strip() == "true",
          "padrune.exe does not declare long paths")


# The fields of winget's manifest schema 1.6.0 that Padrune's manifests may use, by manifest
# type: a misspelt field would be refused by winget.
ROOT_FIELDS = {
    "version": {"PackageIdentifier", "PackageVersion", "DefaultLocale", "ManifestType", "ManifestVersion"},
    "installer": {"PackageIdentifier", "PackageVersion", "MinimumOSVersion", "InstallerType", "InstallModes",
                  "InstallerSwitches", "UpgradeBehavior", "ProductCode", "FileExtensions", "ExpectedReturnCodes",
                  "Installers", "ManifestType", "ManifestVersion", "Scope", "ElevationRequirement"},
    "defaultLocale": {"PackageIdentifier", "PackageVersion", "PackageLocale", "Publisher", "PublisherUrl",
                      "PackageName", "PackageUrl", "License", "LicenseUrl", "Copyright", "ShortDescription",
                      "Description", "Moniker", "Tags", "ManifestType", "ManifestVersion"},
}
INSTALLER_FIELDS = {"Architecture", "Scope", "InstallerUrl", "InstallerSha256", "InstallerSwitches",
                    "ElevationRequirement"}
SWITCHES = {"Silent", "SilentWithProgress", "Interactive", "InstallLocation", "Log", "Upgrade", "Custom"}
RETURN_RESPONSES = {"packageInUse", "installInProgress", "fileInUse", "missingDependency", "diskFull",
                    "insufficientMemory", "noNetwork", "contactSupport", "rebootRequiredToFinish",
                    "rebootRequiredForInstall", "rebootInitiated", "cancelledByUser", "alreadyInstalled",
                    "downgrade", "blockedByPolicy", "systemNotSupported", "custom"}
IDENTIFIER = re.compile(r'^[^.\s\\/:*?"<>|\x01-\x1f]{1,32}(\.[^.\s\\/:*?"<>|\x01-\x1f]{1,32}){1,7}$')


def nsis_define(nsi, name):
    match = re.search(rf'^!define {name} "?([^"\n]*)"?$', nsi, re.M)
    return match.group(1) if match else None


def check_winget(folder, setup, version, nsi_path):
    import yaml

    names = sorted(os.listdir(folder))
    expected = ["Padrune.Padrune.installer.yaml", "Padrune.Padrune.locale.en-US.yaml", "Padrune.Padrune.yaml"]
    if not check(names == expected, f"the winget folder holds {names}, not {expected}"):
        return
    manifests = {}
    for name in names:
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            text = f.read()
        check("@" not in re.sub(r"^#.*$", "", text, flags=re.M), f"{name} has a value left unmade")
        document = yaml.safe_load(text)
        kind = document.get("ManifestType")
        check(kind in ROOT_FIELDS, f"{name}: unknown ManifestType {kind!r}")
        unknown = set(document) - ROOT_FIELDS.get(kind, set())
        check(not unknown, f"{name}: fields winget does not know: {sorted(unknown)}")
        check(document.get("PackageIdentifier") == "Padrune.Padrune", f"{name}: wrong PackageIdentifier")
        check(IDENTIFIER.match(str(document.get("PackageIdentifier"))), f"{name}: PackageIdentifier malformed")
        # A string: YAML would read 1.0 as a number and 1.10 as 1.1.
        check(document.get("PackageVersion") == version,
              f"{name}: PackageVersion {document.get('PackageVersion')!r}, not {version!r}")
        check(document.get("ManifestVersion") == "1.6.0", f"{name}: ManifestVersion is not 1.6.0")
        manifests[kind] = document

    version_manifest = manifests.get("version", {})
    locale = manifests.get("defaultLocale", {})
    check(version_manifest.get("DefaultLocale") == locale.get("PackageLocale") == "en-US",
          "the default locale is not the English manifest's")
    for field in ("Publisher", "PackageName", "License", "ShortDescription"):
        check(locale.get(field), f"the locale manifest has no {field}")
    check(len(locale.get("ShortDescription", "")) <= 256, "the short description is longer than winget takes")
    check(locale.get("License") == "GPL-3.0-or-later", "the licence is not GPL-3.0-or-later")

    installer = manifests.get("installer", {})
    with open(nsi_path, encoding="utf-8") as f:
        nsi = f.read()
    check(installer.get("InstallerType") == "nullsoft", "the installer is not declared nullsoft")
    check(installer.get("InstallerSwitches", {}).get("Silent") == "/S", "the silent switch is not /S")
    check(set(installer.get("InstallerSwitches", {})) <= SWITCHES, "unknown installer switches")
    uninstall_key = nsis_define(nsi, "UNINSTALL_KEY") or ""
    check(installer.get("ProductCode") == uninstall_key.split("\\")[-1],
          "the ProductCode is not the uninstaller's key in the registry")
    running = nsis_define(nsi, "EXIT_PADRUNE_RUNNING")
    codes = {c.get("InstallerReturnCode"): c.get("ReturnResponse") for c in installer.get("ExpectedReturnCodes", [])}
    check(running is not None and codes.get(int(running)) == "packageInUse",
          f"the installer's status for a running Padrune ({running}) is not declared packageInUse")
    check(set(codes.values()) <= RETURN_RESPONSES, "unknown return responses")

    with open(setup, "rb") as f:
        sha256 = hashlib.sha256(f.read()).hexdigest().upper()
    scopes = {}
    for entry in installer.get("Installers", []):
        unknown = set(entry) - INSTALLER_FIELDS
        check(not unknown, f"installer fields winget does not know: {sorted(unknown)}")
        check(entry.get("Architecture") == "x64", "an installer is not x64")
        check(entry.get("InstallerSha256") == sha256, "an installer's SHA-256 is not the setup's")
        url = entry.get("InstallerUrl", "")
        check(url.startswith("https://") and url.endswith("/" + os.path.basename(setup)),
              f"an installer's address does not lead to {os.path.basename(setup)}: {url}")
        scopes[entry.get("Scope")] = entry
    check(sorted(scopes) == ["machine", "user"], f"the installers' scopes are {sorted(scopes)}")
    # The switches the installer knows (and that the installer test runs it with).
    for scope, switch in (("user", "/CurrentUser"), ("machine", "/AllUsers")):
        custom = scopes.get(scope, {}).get("InstallerSwitches", {}).get("Custom")
        check(custom == switch, f"the {scope} installer's switch is {custom!r}, not {switch}")
        check(re.search(r"GetOptions\} \$1 \"" + re.escape(switch) + '"', nsi), f"the installer knows no {switch}")
    check(scopes.get("machine", {}).get("ElevationRequirement") == "elevatesSelf",
          "the installer for the machine does not say that it elevates itself")
    check("ElevationRequirement" not in scopes.get("user", {}), "the installer for the user asks for elevation")


def check_installer_words(nsi_path):
    # What the installer's pages say: one spelling, the GPL's own ("License"), in every text.
    with open(nsi_path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if line.lstrip().startswith(";"):
                continue
            for text in re.findall(r'"([^"]*)"', line):
                check("licence" not in text.lower(), f"padrune.nsi:{number} spells it licence: {text}")


def main():
    setup, zip_path, winget, version, nsi = sys.argv[1:6]
    check_installer_words(nsi)
    for path in (setup, zip_path, winget):
        if not os.path.exists(path):
            skip(f"{path} is not made yet (./build.sh windows makes it)")
    if not shutil.which("wrestool"):
        skip("wrestool is not installed (icoutils)")
    try:
        import yaml  # noqa: F401
    except ImportError:
        skip("Python's YAML is not installed (python3-yaml)")
    check_setup(setup)
    check_program(zip_path)
    check_winget(winget, setup, version, nsi)
    for failure in failures:
        print(f"FAIL: {failure}")
    if failures:
        sys.exit(1)
    print("the setup asks for no elevation; padrune.exe declares Common Controls 6, per-monitor DPI awareness and "
          "long paths; the winget manifests are whole and name this build's installer")


if __name__ == "__main__":
    main()
