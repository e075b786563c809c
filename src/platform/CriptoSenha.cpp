/*
 * Hashes and checks user passwords with libsodium's crypto_pwhash string format, which stores the
 * salt and the cost along with the hash. Both functions refuse text holding a character above 0xFF
 * and show a critical box, so toLatin1 never alters the bytes. New hashes use the cost chosen by
 * the g_minimo switch.
 */
#include "CriptoSenha.h"
#include "EntradaTexto.h"

#include <sodium.h>

#include "Caixas.h"

namespace {
bool g_minimo = false;

bool CabeEmUmByte(const QString& s, bool avisa) {
  for (QChar c : s)
    if (c.unicode() > 0xFF) {
      if (avisa)
        MsgBox("O número para criptografar a senha excedeu o tamanho permitido, VERIFIQUE!!!", Icone::Critico,
               "Valor Excedido...");
      return false;
    }
  return true;
}
}  // namespace

namespace CriptoSenha {
const QString& Descartados() {
  static const QString d = QString(QChar(3)) + QChar(22) + QChar(24) + QChar(39) + QChar(180);
  return d;
}

QString ComoNaSenha(const QString& texto) {
  // Cleaning runs before cutting, so the limit counts the characters left after upper-casing and
  // dropping.
  return EntradaTexto::Corta(EntradaTexto::Limpa(texto, {.maiusculas = true, .descartados = Descartados()}), kLimite);
}

QString CriptografaSenha(const QString& senha) {
  // The empty password is stored as the empty text, not hashed.
  if (senha.isEmpty() || !CabeEmUmByte(senha, true)) return {};
  if (sodium_init() < 0) return {};
  char hash[crypto_pwhash_STRBYTES];
  const QByteArray s = senha.toLatin1();
  const auto ops = g_minimo ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
  const auto mem = g_minimo ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
  if (crypto_pwhash_str(hash, s.constData(), static_cast<unsigned long long>(s.size()), ops, mem) != 0) return {};
  return QString::fromLatin1(hash);
}

bool ConfereSenha(const QString& digitada, const QString& armazenada) {
  // A typed text with a wide character is never hashed; it is accepted only against an empty
  // stored form.
  if (!CabeEmUmByte(digitada, true)) return armazenada.isEmpty();
  // An empty stored form means no password: only the empty typed text matches it.
  if (armazenada.isEmpty()) return digitada.isEmpty();
  if (digitada.isEmpty()) return false;
  if (sodium_init() < 0) return false;
  const QByteArray s = digitada.toLatin1();
  const QByteArray h = armazenada.toLatin1();
  return crypto_pwhash_str_verify(h.constData(), s.constData(), static_cast<unsigned long long>(s.size())) == 0;
}

void DefineCustoMinimo(bool minimo) { g_minimo = minimo; }
}  // namespace CriptoSenha
