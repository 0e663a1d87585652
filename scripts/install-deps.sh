#!/bin/sh
# Installs every Debian package the build, the tests, the fuzz targets and
# the benchmarks (the clp and cbc command lines they compare with) need.
# Run as root on Debian 12; running it again changes nothing.
set -eu

PACKAGES="
  build-essential cmake pkg-config flex bison
  coinor-libcoinutils-dev coinor-libosi-dev coinor-libclp-dev
  coinor-libcbc-dev coinor-libcgl-dev coinor-libdylp-dev
  coinor-libvol-dev coinor-libsymphony-dev coinor-libipopt-dev
  libmumps-seq-dev libamplsolver-dev libadolc-dev libcolpack-dev
  liblapack-dev libblas-dev
  googletest libgtest-dev libxml2-dev gsoap libgsoap-dev
  clang libclang-rt-14-dev python3
  coinor-clp coinor-cbc
"

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps.sh: run as root" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y -qq --no-install-recommends $PACKAGES >/dev/null
