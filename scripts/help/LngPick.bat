#!/bin/sh
# Help menu: shows user-guide.md.
exec "${0%/*}/open-manual" user-guide.md
