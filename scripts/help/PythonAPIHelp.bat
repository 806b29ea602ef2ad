#!/bin/sh
# Help menu: shows scripting-guide.md.
exec "${0%/*}/open-manual" scripting-guide.md
