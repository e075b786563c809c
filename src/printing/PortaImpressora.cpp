#include "PortaImpressora.h"

#include <errno.h>
#include <fcntl.h>
#include <iconv.h>
#include <poll.h>
#include <string.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <stdexcept>

#include "Config.h"
#include "Relogio.h"

namespace {
bool g_ocupada = false;
int g_prazo = PortaImpressora::kPrazoPadrao;

QString DescricaoErrno(int e) { return QString::fromLocal8Bit(strerror(e)); }
}  // namespace

PortaImpressora::~PortaImpressora() { Fecha(); }

bool PortaImpressora::Ocupada() { return g_ocupada; }
void PortaImpressora::DefinePrazo(int milissegundos) { g_prazo = milissegundos; }

bool PortaImpressora::Abre() {
  Fecha();
  erro_.clear();
  const QString dispositivo = Config::DispositivoImpressora();
  if (g_ocupada) {
    erro_ = QStringLiteral("A impressora está ocupada com outra impressão");
    return false;
  }
  codigo_ = Config::CodigoPaginaImpressora();
  bool ok = false;
  Converte(QString(), codigo_, &ok);
  if (!ok) {
    erro_ = QStringLiteral("Código de página da impressora desconhecido: %1").arg(codigo_);
    return false;
  }
  // Appending: on a device it makes no difference, and a plain file standing
  // in for the printer keeps every printout, as paper would. Never blocking:
  // a printer that takes nothing must not hold the program (writes wait for
  // it only so long).
  const QByteArray caminho = QFile::encodeName(dispositivo);
  const int fd = ::open(caminho.constData(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    erro_ = QStringLiteral("Não foi possível abrir a impressora %1: %2").arg(dispositivo, DescricaoErrno(errno));
    return false;
  }
  fd_ = fd;
  g_ocupada = true;
  return true;
}

bool PortaImpressora::EscreveBytes(const QByteArray& b) {
  if (fd_ < 0) {
    if (erro_.isEmpty()) erro_ = QStringLiteral("A impressora não está aberta");
    return false;
  }
  qsizetype feito = 0;
  QElapsedTimer espera;
  espera.start();
  bool esperou = false;
  while (feito < b.size()) {
    const ssize_t n = ::write(fd_, b.constData() + feito, static_cast<size_t>(b.size() - feito));
    if (n >= 0) {
      feito += n;
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      erro_ = QStringLiteral("Erro ao escrever na impressora: %1").arg(DescricaoErrno(errno));
      return false;
    }
    // The printer takes nothing now: wait for it, up to the limit. What the
    // windows were given to show meanwhile ("IMPRIMINDO....") goes on the
    // screen first; a printer that takes the data at once costs no painting.
    if (!esperou) {
      AntesDeBloquear();
      esperou = true;
    }
    const qint64 resta = g_prazo - espera.elapsed();
    pollfd p{fd_, POLLOUT, 0};
    const int r = resta > 0 ? ::poll(&p, 1, static_cast<int>(resta)) : 0;
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      erro_ = QStringLiteral("Erro ao escrever na impressora: %1").arg(DescricaoErrno(errno));
      return false;
    }
    if (r == 0) {
      erro_ = QStringLiteral("A impressora não recebeu os dados (travada ou sem papel?)");
      return false;
    }
  }
  return true;
}

bool PortaImpressora::Linha(const QString& texto) {
  QByteArray b = Converte(texto, codigo_);
  b.append("\r\n", 2);
  return EscreveBytes(b);
}

bool PortaImpressora::Linhas(const QStringList& linhas) {
  for (const QString& l : linhas)
    if (!Linha(l)) return false;
  return true;
}

bool PortaImpressora::LinhasVazias(int n) {
  for (int i = 0; i < n; ++i)
    if (!Linha()) return false;
  return true;
}

void PortaImpressora::Escreve(const QString& texto) {
  if (!Linha(texto)) throw std::runtime_error(erro_.toStdString());
}
void PortaImpressora::Escreve(const QStringList& linhas) {
  if (!Linhas(linhas)) throw std::runtime_error(erro_.toStdString());
}

bool PortaImpressora::Fecha() {
  if (fd_ < 0) return erro_.isEmpty();
  const int fd = fd_;
  fd_ = -1;
  g_ocupada = false;
  if (::close(fd) != 0 && erro_.isEmpty())
    erro_ = QStringLiteral("Erro ao fechar a impressora: %1").arg(DescricaoErrno(errno));
  return erro_.isEmpty();
}

QByteArray PortaImpressora::Converte(const QString& texto, const QString& codigoPagina, bool* ok) {
  const QByteArray nome = codigoPagina.toLatin1();
  iconv_t cd = iconv_open(nome.constData(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    if (ok) *ok = false;
    return texto.toLatin1();
  }
  if (ok) *ok = true;
  QByteArray saida;
  // Character by character, so that one the code page lacks becomes a single
  // '?' and the rest of the line still prints.
  const QList<uint> pontos = texto.toUcs4();
  for (uint p : pontos) {
    QByteArray entrada = QString::fromUcs4(reinterpret_cast<const char32_t*>(&p), 1).toUtf8();
    char buf[16];
    char* in = entrada.data();
    size_t inLeft = static_cast<size_t>(entrada.size());
    char* out = buf;
    size_t outLeft = sizeof buf;
    const size_t r = iconv(cd, &in, &inLeft, &out, &outLeft);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (r == static_cast<size_t>(-1) || inLeft != 0 || out == buf)
      saida.append('?');
    else
      saida.append(buf, static_cast<qsizetype>(out - buf));
  }
  iconv_close(cd);
  return saida;
}

namespace LinhaImpressa {
int Inicio(int comprimento) {
  if (comprimento >= kColunas) return 0;
  const int dobro = kColunas - comprimento;  // twice the start value
  int n = dobro / 2;
  if (dobro % 2 != 0 && n % 2 != 0) ++n;  // a half goes to the even neighbour
  return n;
}

QString Centrado(const QString& texto) { return QString(Inicio(static_cast<int>(texto.size())), QLatin1Char(' ')) + texto; }

QString CentradoTab(const QString& texto) {
  const int n = Inicio(static_cast<int>(texto.size()));
  return QString(n > 1 ? n - 1 : 0, QLatin1Char(' ')) + texto;
}

QString Tracos(int n) { return QString(n > 0 ? n : 0, QLatin1Char('-')); }

QStringList Colunas(const std::initializer_list<Campo>& campos) {
  QStringList linhas;
  QString atual;
  for (const Campo& c : campos) {
    const int coluna = c.coluna < 1 ? 1 : c.coluna;
    if (atual.size() >= coluna) {
      linhas << atual;
      atual.clear();
    }
    atual += QString(coluna - 1 - static_cast<int>(atual.size()), QLatin1Char(' '));
    atual += c.texto;
  }
  linhas << atual;
  return linhas;
}
}  // namespace LinhaImpressa
