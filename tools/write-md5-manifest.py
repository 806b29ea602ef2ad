#!/usr/bin/python3
"""Writes the MD5 manifest of a custom ("chk") table: <check file>.md5, one
line per listed file (the check file itself, then the others named), each
"<name> #MD5# <32 upper-case hexadecimal digits>". Names are written relative
to the manifest's folder, which is where the program looks for them.

    tools/write-md5-manifest.py XML/chkParam.xml XML/tblParam.xml
"""
import hashlib
import os
import sys


def main(argv):
    if len(argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    check = argv[1]
    folder = os.path.dirname(os.path.abspath(check))
    lines = []
    for path in argv[1:]:
        if os.path.dirname(os.path.abspath(path)) != folder:
            sys.stderr.write(f"{path} is not in the folder of {check}\n")
            return 2
        with open(path, 'rb') as table:
            digest = hashlib.md5(table.read()).hexdigest().upper()
        lines.append(f"{os.path.basename(path)} #MD5# {digest}\n")
    with open(check + '.md5', 'w', encoding='ascii', newline='\n') as manifest:
        manifest.writelines(lines)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
