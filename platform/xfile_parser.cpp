/*
 * Turns the bytes of a ".x" file into a tree of XFileObject. parseXFile reads the header, inflates
 * the body if it is compressed, and picks the text or binary tokenizer the header calls for. Both
 * tokenizers reduce their form to the same few token kinds, so TreeReader needs only one grammar.
 * It pulls tokens one at a time into a single token_, which the next pull overwrites, so text has
 * to be copied out before reading on. Damage found at any stage is thrown as XFileError.
 */
#include "platform/xfile_parser.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/xfile_error.h"
#include "platform/xfile_mszip.h"

namespace platform {

namespace {

// Separators of every sort become Punctuation, which the tree reader skips: values are told apart
// by their order alone. A Guid token says only that a class id was there; its value is dropped.
enum class TokenKind { End, Name, String, Number, Guid, OpenBrace, CloseBrace, Template, Punctuation };

// Each call of next clears the text but not the number, so the number means something only when
// the kind is Number.
struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;  // names and strings
  double number = 0;
};

class Tokenizer {
 public:
  virtual ~Tokenizer() = default;
  // Fills the token or throws XFileError. At the end of the data it gives End, and gives it again
  // if called again.
  virtual void next(Token* token) = 0;
};

// ------------------------------------------------------------------ text form

bool isWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '+' || c == '.';
}

// Keeps pointers into the caller's bytes, which have to outlive it. The data need not end in a
// zero byte, as every step compares with end_.
class TextTokenizer : public Tokenizer {
 public:
  TextTokenizer(const char* data, size_t size) : p_(data), end_(data + size) {}

  void next(Token* token) override {
    skipBlanksAndComments();
    token->text.clear();
    if (p_ == end_) {
      token->kind = TokenKind::End;
      return;
    }
    char c = *p_;
    switch (c) {
      case '{': ++p_; token->kind = TokenKind::OpenBrace; return;
      case '}': ++p_; token->kind = TokenKind::CloseBrace; return;
      case ';': case ',': case '[': case ']': case '(': case ')':
        ++p_;
        token->kind = TokenKind::Punctuation;
        return;
      case '<': {
        const void* close = std::memchr(p_, '>', static_cast<size_t>(end_ - p_));
        if (!close) throw XFileError("class id without its closing '>'");
        p_ = static_cast<const char*>(close) + 1;
        token->kind = TokenKind::Guid;
        return;
      }
      case '"': {
        // The search starts behind the opening quote and knows no escapes: backslashes stay in the
        // text as written, and the next quote ends the string.
        const void* close = std::memchr(p_ + 1, '"', static_cast<size_t>(end_ - p_ - 1));
        if (!close) throw XFileError("string without its closing quote");
        token->text.assign(p_ + 1, static_cast<const char*>(close));
        p_ = static_cast<const char*>(close) + 1;
        token->kind = TokenKind::String;
        return;
      }
      default: break;
    }
    if (!isWordChar(c)) throw XFileError(std::string("unexpected character '") + c + "' in text");
    const char* start = p_;
    while (p_ != end_ && isWordChar(*p_)) ++p_;
    token->text.assign(start, p_);
    // A word that only starts like a number stays a name: "1.5" is a Number, "3ds" a Name, since
    // the conversion has to use up the whole word.
    if (looksNumeric(token->text, &token->number)) {
      token->kind = TokenKind::Number;
    } else {
      token->kind = token->text == "template" ? TokenKind::Template : TokenKind::Name;
    }
  }

 private:
  static bool looksNumeric(const std::string& word, double* value) {
    // The word has at least one character, because the caller has already tested the first. This
    // check also keeps bare words such as "inf" and "nan", which strtod would accept, as names.
    char first = word[0];
    if (!((first >= '0' && first <= '9') || first == '-' || first == '+' || first == '.')) return false;
    char* stop = nullptr;
    *value = std::strtod(word.c_str(), &stop);
    return stop == word.c_str() + word.size();
  }

  void skipBlanksAndComments() {
    while (p_ != end_) {
      char c = *p_;
      // Zero bytes count as blanks, so padding in a text body does no harm.
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0') {
        ++p_;
      } else if (c == '#' || (c == '/' && end_ - p_ > 1 && p_[1] == '/')) {
        while (p_ != end_ && *p_ != '\n') ++p_;
      } else {
        return;
      }
    }
  }

  const char* p_;
  const char* end_;
};

// ---------------------------------------------------------------- binary form

enum BinaryToken : uint16_t {
  TOKEN_NAME = 1,
  TOKEN_STRING = 2,
  TOKEN_INTEGER = 3,
  TOKEN_GUID = 5,
  TOKEN_INTEGER_LIST = 6,
  TOKEN_FLOAT_LIST = 7,
  TOKEN_OBRACE = 10,
  TOKEN_CBRACE = 11,
  TOKEN_COMMA = 19,
  TOKEN_SEMICOLON = 20,
  TOKEN_TEMPLATE = 31,
  TOKEN_FIRST_KEYWORD = 40,  // WORD, DWORD, FLOAT ... ARRAY: template vocabulary
  TOKEN_LAST_KEYWORD = 52,
};

// A number list is one token in the file but leaves here as one Number per call; listLeft_ holds
// how many are still due. Only list floats depend on the float size from the header, 4 or 8 bytes;
// integers take 4.
class BinaryTokenizer : public Tokenizer {
 public:
  BinaryTokenizer(const uint8_t* data, size_t size, int floatBits)
      : p_(data), end_(data + size), floatBytes_(floatBits / 8) {}

  void next(Token* token) override {
    token->text.clear();
    // A loop, not a recursion: a file of nothing but empty lists must not
    // take the stack down.
    for (;;) {
      // Pending list numbers come before the end test and before the next token code. An empty
      // list leaves nothing pending, so the loop goes straight on to the token after it.
      if (listLeft_ > 0) {
        token->kind = TokenKind::Number;
        token->number = listIsFloat_ ? readFloat() : readWord32();
        --listLeft_;
        return;
      }
      if (p_ == end_) {
        token->kind = TokenKind::End;
        return;
      }
      if (!readToken(token)) return;
    }
  }

 private:
  // Reads one token; false when it is done with `token`, true when a number
  // list began and its first number (if any) is still to be taken.
  bool readToken(Token* token) {
    uint16_t code = static_cast<uint16_t>(read(2));
    switch (code) {
      case TOKEN_NAME:
      case TOKEN_STRING: {
        uint32_t length = readWord32();
        // The length comes from the file, so it is checked before any byte is copied.
        need(length, "name or string runs past the end of the file");
        token->text.assign(reinterpret_cast<const char*>(p_), length);
        p_ += length;
        if (code == TOKEN_NAME) {
          token->kind = TokenKind::Name;
        } else {
          token->kind = TokenKind::String;
          skipStringTerminator();
        }
        return false;
      }
      case TOKEN_INTEGER:
        token->kind = TokenKind::Number;
        // Integers are unsigned here: four bytes of FF give 4294967295, not -1.
        token->number = readWord32();
        return false;
      case TOKEN_GUID:
        need(16, "class id runs past the end of the file");
        p_ += 16;
        token->kind = TokenKind::Guid;
        return false;
      case TOKEN_INTEGER_LIST:
      case TOKEN_FLOAT_LIST: {
        uint32_t count = readWord32();
        listIsFloat_ = code == TOKEN_FLOAT_LIST;
        // Worked out in 64 bits, since the product can outgrow 32: 0x40000000 items of 4 bytes
        // would wrap to 0 and pass the check below.
        uint64_t bytes = uint64_t{count} * (listIsFloat_ ? floatBytes_ : 4);
        need(bytes, "number list runs past the end of the file");
        listLeft_ = count;
        return true;
      }
      case TOKEN_OBRACE: token->kind = TokenKind::OpenBrace; return false;
      case TOKEN_CBRACE: token->kind = TokenKind::CloseBrace; return false;
      case TOKEN_TEMPLATE: token->kind = TokenKind::Template; return false;
      default:
        // These codes carry no data of their own, so the two bytes of the code are all there is to
        // pass over. The keywords have to be accepted for skipTemplate to get through a template.
        if ((code >= 12 && code <= 20) || (code >= TOKEN_FIRST_KEYWORD && code <= TOKEN_LAST_KEYWORD)) {
          token->kind = TokenKind::Punctuation;
          return false;
        }
        throw XFileError("unknown binary token " + std::to_string(code));
    }
  }

  void need(uint64_t bytes, const char* reason) const {
    // Compares with what is left instead of advancing p_ first, so no pointer is ever formed
    // beyond the end.
    if (bytes > static_cast<uint64_t>(end_ - p_)) throw XFileError(reason);
  }
  uint32_t read(int bytes) {
    need(static_cast<uint64_t>(bytes), "file ends inside a token");
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p_[i];
    p_ += bytes;
    return v;
  }
  uint32_t readWord32() { return read(4); }
  double readFloat() {
    if (floatBytes_ == 4) {
      uint32_t bits = read(4);
      float f;
      std::memcpy(&f, &bits, 4);
      return f;
    }
    need(8, "file ends inside a number");
    double d;
    // Copied bytewise because p_ may stand at an address not aligned for a double.
    std::memcpy(&d, p_, 8);
    p_ += 8;
    return d;
  }
  // A string is closed by a comma or semicolon token, written as a 32-bit word
  // by some writers and as a 16-bit token by others.
  void skipStringTerminator() {
    // A string without a terminator is accepted, and p_ then stays put. Zero is not a token code,
    // so two zero bytes after a terminator can only be the upper half of a 32-bit one: 14 00 00 00
    // is consumed whole as a semicolon.
    if (end_ - p_ < 2) return;
    uint16_t code = static_cast<uint16_t>(p_[0] | (p_[1] << 8));
    if (code != TOKEN_COMMA && code != TOKEN_SEMICOLON) return;
    p_ += 2;
    if (end_ - p_ >= 2 && p_[0] == 0 && p_[1] == 0) p_ += 2;
  }

  const uint8_t* p_;
  const uint8_t* end_;
  int floatBytes_;
  uint32_t listLeft_ = 0;
  bool listIsFloat_ = false;
};

// ------------------------------------------------------------------ the tree

class TreeReader {
 public:
  explicit TreeReader(Tokenizer* tokens) : tokens_(tokens) {}

  // Only here, between top-level objects, is End a proper finish; inside an object, a template or
  // a reference it is an error.
  std::vector<XFileObject> readFile() {
    std::vector<XFileObject> roots;
    for (;;) {
      tokens_->next(&token_);
      switch (token_.kind) {
        case TokenKind::End: return roots;
        case TokenKind::Template: skipTemplate(); break;
        case TokenKind::Name: {
          XFileObject object;
          object.type = token_.text;
          readObjectBody(&object, 1);
          roots.push_back(std::move(object));
          break;
        }
        case TokenKind::Punctuation: break;
        default: throw XFileError("unexpected token at the top level");
      }
    }
  }

 private:
  // Ends at the first closing brace and does not count opening ones.
  void skipTemplate() {
    for (;;) {
      tokens_->next(&token_);
      if (token_.kind == TokenKind::End) throw XFileError("file ends inside a template");
      if (token_.kind == TokenKind::CloseBrace) return;
    }
  }

  // Reads what follows an object's type name, up to its closing brace.
  void readObjectBody(XFileObject* object, int depth) {
    // Top-level objects have depth 1, so 64 levels pass and the 65th throws. This bounds the
    // recursion here and in code that later walks the tree.
    if (depth > XFILE_NESTING_LIMIT) throw XFileError("data objects nested too deeply");
    if (++objectCount_ > XFILE_OBJECT_LIMIT) throw XFileError("too many data objects");
    tokens_->next(&token_);
    // The name is optional: "Mesh cube {" takes one token more than "Mesh {" before the brace.
    if (token_.kind == TokenKind::Name) {
      object->name = token_.text;
      tokens_->next(&token_);
    }
    if (token_.kind != TokenKind::OpenBrace) throw XFileError("data object \"" + object->type + "\" lacks its '{'");
    for (;;) {
      tokens_->next(&token_);
      switch (token_.kind) {
        case TokenKind::CloseBrace: return;
        case TokenKind::Number: object->numbers.push_back(token_.number); break;
        case TokenKind::String: object->strings.push_back(token_.text); break;
        case TokenKind::Guid:
        case TokenKind::Punctuation: break;
        // A child object starts with its type name, so a brace with no name before it can only
        // open a reference.
        case TokenKind::OpenBrace: object->children.push_back(readReference()); break;
        case TokenKind::Name: {
          XFileObject child;
          // Copied before the recursive call, which overwrites token_.
          child.type = token_.text;
          readObjectBody(&child, depth + 1);
          object->children.push_back(std::move(child));
          break;
        }
        case TokenKind::End: throw XFileError("file ends inside data object \"" + object->type + "\"");
        case TokenKind::Template: throw XFileError("template inside a data object");
      }
    }
  }

  XFileObject readReference() {
    XFileObject reference;
    reference.isReference = true;
    for (;;) {
      tokens_->next(&token_);
      // The first name is kept; a second one falls through to the error. A reference that holds
      // just a class id comes back with an empty name.
      if (token_.kind == TokenKind::Name && reference.name.empty()) {
        reference.name = token_.text;
      } else if (token_.kind == TokenKind::Guid || token_.kind == TokenKind::Punctuation) {
      } else if (token_.kind == TokenKind::CloseBrace) {
        return reference;
      } else {
        throw XFileError("damaged reference");
      }
    }
  }

  Tokenizer* tokens_;
  Token token_;
  size_t objectCount_ = 0;
};

int headerDigits(const uint8_t* p, int count) {
  int value = 0;
  for (int i = 0; i < count; ++i) {
    if (p[i] < '0' || p[i] > '9') throw XFileError("not a \".x\" file: damaged header");
    value = value * 10 + (p[i] - '0');
  }
  return value;
}

}  // namespace

XFileHeader readXFileHeader(const uint8_t* file, size_t size) {
  if (size < XFILE_HEADER_SIZE) throw XFileError("not a \".x\" file: shorter than its header");
  if (std::memcmp(file, "xof ", 4) != 0) throw XFileError("not a \".x\" file: no \"xof \" mark");
  XFileHeader header;
  header.majorVersion = headerDigits(file + 4, 2);
  header.minorVersion = headerDigits(file + 6, 2);
  // The digits "0302" are read as two pairs, major 3 and minor 2. Versions 3.2 and 3.3 are
  // accepted.
  if (header.majorVersion != 3 || (header.minorVersion != 2 && header.minorVersion != 3))
    throw XFileError("unsupported \".x\" version");
  std::string form(reinterpret_cast<const char*>(file + 8), 4);
  if (form == "txt ") {
  } else if (form == "bin ") {
    header.binary = true;
  } else if (form == "tzip") {
    header.compressed = true;
  } else if (form == "bzip") {
    header.binary = header.compressed = true;
  } else {
    throw XFileError("unknown \".x\" form \"" + form + "\"");
  }
  header.floatBits = headerDigits(file + 12, 4);
  if (header.floatBits != 32 && header.floatBits != 64) throw XFileError("unsupported float size in header");
  return header;
}

std::vector<XFileObject> parseXFile(const uint8_t* file, size_t size) {
  if (size > XFILE_SIZE_LIMIT) throw XFileError("file is larger than the loader accepts");
  XFileHeader header = readXFileHeader(file, size);
  // Declared outside the branch because body points into it until the tree has been read. The tree
  // holds copies, so it may outlive both this buffer and the file's bytes.
  std::string inflated;
  const uint8_t* body = file + XFILE_HEADER_SIZE;
  size_t bodySize = size - XFILE_HEADER_SIZE;
  if (header.compressed) {
    inflated = inflateXFileBody(file, size, XFILE_SIZE_LIMIT);
    body = reinterpret_cast<const uint8_t*>(inflated.data());
    bodySize = inflated.size();
  }
  std::unique_ptr<Tokenizer> tokens;
  if (header.binary)
    tokens = std::make_unique<BinaryTokenizer>(body, bodySize, header.floatBits);
  else
    tokens = std::make_unique<TextTokenizer>(reinterpret_cast<const char*>(body), bodySize);
  return TreeReader(tokens.get()).readFile();
}

}  // namespace platform
