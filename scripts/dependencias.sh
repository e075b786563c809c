# Installs the Debian packages the project needs, when any is missing.
# Sourced by scripts/run and scripts/test.
# fonts-liberation2 and fonts-wine give faces with the widths of Arial and
# Tahoma, the fonts the windows and reports are laid out for;
# qt6-translations-l10n gives Qt's own dialogs their Portuguese texts.
PACOTES="g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6opengl6-dev \
libsqlcipher-dev libsodium-dev libgtest-dev libbenchmark-dev libgl-dev libxcb1-dev \
fonts-liberation2 fonts-wine qt6-translations-l10n"

instala_dependencias() {
  local faltam=()
  for p in $PACOTES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltam+=("$p")
  done
  [ ${#faltam[@]} -eq 0 ] && return 0
  echo "Instalando pacotes: ${faltam[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${faltam[@]}"
}
