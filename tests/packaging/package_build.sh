# Sourced by the package tests: builds the Debian package the way the README
# does, with Debian's own tools, in a copy of the sources; the .deb files
# land beside the copy, its log in COPY.log.
#   package_build COPY
# shellcheck shell=bash

package_build() {
    (cd "$1" && dpkg-buildpackage -us -uc -b) >"$1.log" 2>&1
}
