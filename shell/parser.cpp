#include "parser.h"

#include <algorithm>
#include <charconv>
#include <span>

#include "script_error.h"
#include "tivok9/tag.h"

namespace shell {
namespace {

struct OperatorEntry {
  TokenKind token;
  BinaryOp op;
};

constexpr OperatorEntry kEquality[] = {{TokenKind::Equal, BinaryOp::Equal},
                                       {TokenKind::NotEqual, BinaryOp::NotEqual}};
constexpr OperatorEntry kRelational[] = {{TokenKind::Less, BinaryOp::Less},
                                         {TokenKind::LessEqual, BinaryOp::LessEqual},
                                         {TokenKind::Greater, BinaryOp::Greater},
                                         {TokenKind::GreaterEqual, BinaryOp::GreaterEqual}};
constexpr OperatorEntry kAdditive[] = {{TokenKind::Plus, BinaryOp::Add},
                                       {TokenKind::Minus, BinaryOp::Subtract}};
constexpr OperatorEntry kMultiplicative[] = {{TokenKind::Star, BinaryOp::Multiply},
                                             {TokenKind::Slash, BinaryOp::Divide},
                                             {TokenKind::Percent, BinaryOp::Modulo}};
constexpr OperatorEntry kCompoundAssignment[] = {{TokenKind::PlusAssign, BinaryOp::Add},
                                                 {TokenKind::MinusAssign, BinaryOp::Subtract},
                                                 {TokenKind::StarAssign, BinaryOp::Multiply},
                                                 {TokenKind::SlashAssign, BinaryOp::Divide}};

const std::string kTooDeep = "expression nested too deeply (the limit is " + std::to_string(kMaxNesting) + " levels)";

int height_of(const ExprPtr& e) { return e ? e->height : 0; }
int height_of(const std::vector<Argument>& args) {
  int height = 0;
  for (const Argument& arg : args) height = std::max(height, height_of(arg.value));
  return height;
}
int subtree_height(const Literal&) { return 0; }
int subtree_height(const Variable&) { return 0; }
int subtree_height(const MemberCall& n) { return std::max(height_of(n.target), height_of(n.args)); }
int subtree_height(const FreeCall& n) { return height_of(n.args); }
int subtree_height(const Unary& n) { return height_of(n.operand); }
int subtree_height(const Binary& n) { return std::max(height_of(n.left), height_of(n.right)); }

class Parser {
 public:
  explicit Parser(const std::vector<Token>& tokens) : tokens_(tokens) {}

  Program program() {
    Program statements;
    for (;;) {
      while (match(TokenKind::Newline) || match(TokenKind::Semicolon)) {}
      if (next_is(TokenKind::End)) return statements;
      statements.push_back(statement());
      if (!next_is(TokenKind::Newline) && !next_is(TokenKind::Semicolon) && !next_is(TokenKind::End)) {
        throw unexpected("the end of the statement");
      }
    }
  }

 private:
  // Counts recursion so that thousands of parentheses fail here, not on the stack.
  class NestingGuard {
   public:
    explicit NestingGuard(Parser& parser) : parser_(parser) {
      if (++parser_.nesting_ > kMaxNesting) throw syntax_error(parser_.peek().position, kTooDeep);
    }
    ~NestingGuard() { --parser_.nesting_; }

   private:
    Parser& parser_;
  };

  const Token& peek(size_t ahead = 0) const {
    return tokens_[std::min(next_ + ahead, tokens_.size() - 1)];
  }
  bool next_is(TokenKind kind) const { return peek().kind == kind; }
  const Token& advance() {
    const Token& token = peek();
    if (next_ < tokens_.size() - 1) ++next_;
    return token;
  }
  bool match(TokenKind kind) {
    if (!next_is(kind)) return false;
    advance();
    return true;
  }
  void expect(TokenKind kind) {
    if (!match(kind)) throw unexpected(describe(kind));
  }
  ScriptError unexpected(const std::string& wanted) const {
    return syntax_error(peek().position, "expected " + wanted + ", found " + describe(peek().kind));
  }

  template <typename Node>
  ExprPtr make(Position at, Node node) {
    int height = 1 + subtree_height(node);
    if (height > kMaxNesting) throw syntax_error(at, kTooDeep);
    return std::make_unique<Expr>(Expr{at, height, std::move(node)});
  }

  Statement statement() {
    Position start = peek().position;
    ExprPtr target = expression();
    Position assign_at = peek().position;
    std::optional<BinaryOp> op;
    if (!match(TokenKind::Assign)) {
      op = match_operator(kCompoundAssignment);
      if (!op) return Statement{start, ExprStatement{std::move(target)}};
    }
    if (auto* variable = std::get_if<Variable>(&target->node)) {
      return Statement{start, AssignVariable{variable->name, op, expression()}};
    }
    auto* member = std::get_if<MemberCall>(&target->node);
    if (!member || member->has_parens) {
      throw syntax_error(assign_at, "only a variable or a member such as x->name can be assigned to");
    }
    tivok9::Tag setter = tivok9::intern(member->name->name() + u"=");
    return Statement{start, AssignMember{std::move(member->target), member->name, setter, target->position, op,
                                         expression()}};
  }

  std::optional<BinaryOp> match_operator(std::span<const OperatorEntry> table) {
    for (const OperatorEntry& entry : table) {
      if (match(entry.token)) return entry.op;
    }
    return std::nullopt;
  }

  ExprPtr expression() {
    NestingGuard guard(*this);
    return binary(&Parser::relational, kEquality);
  }
  ExprPtr relational() { return binary(&Parser::additive, kRelational); }
  ExprPtr additive() { return binary(&Parser::multiplicative, kAdditive); }
  ExprPtr multiplicative() { return binary(&Parser::unary, kMultiplicative); }

  // One left-associative precedence level.
  ExprPtr binary(ExprPtr (Parser::*operand)(), std::span<const OperatorEntry> table) {
    ExprPtr left = (this->*operand)();
    for (;;) {
      Position at = peek().position;
      std::optional<BinaryOp> op = match_operator(table);
      if (!op) return left;
      ExprPtr right = (this->*operand)();
      left = make(at, Binary{*op, std::move(left), std::move(right)});
    }
  }

  // A minus sign right before a number belongs to the literal, so that
  // -9223372036854775808 can be written.
  ExprPtr unary() {
    Position at = peek().position;
    if (next_is(TokenKind::Minus) && (peek(1).kind == TokenKind::Integer || peek(1).kind == TokenKind::Decimal)) {
      advance();
      return postfix(number(at, "-"));
    }
    if (match(TokenKind::Minus)) return make(at, Unary{UnaryOp::Negate, nested_unary()});
    if (match(TokenKind::Bang)) return make(at, Unary{UnaryOp::Not, nested_unary()});
    return postfix(primary());
  }

  ExprPtr nested_unary() {
    NestingGuard guard(*this);
    return unary();
  }

  ExprPtr postfix(ExprPtr target) {
    while (match(TokenKind::Arrow)) {
      Position at = peek().position;
      MemberCall call{std::move(target), member_name(), {}, false};
      if (match(TokenKind::LParen)) {
        call.has_parens = true;
        call.args = arguments();
      }
      target = make(at, std::move(call));
    }
    return target;
  }

  // A name, or a data member accessor written as a quoted name ('clear').
  tivok9::Tag member_name() {
    if (next_is(TokenKind::Identifier)) return tivok9::intern(tivok9::utf16(advance().text));
    if (next_is(TokenKind::String)) return tivok9::intern(u"'" + advance().string + u"'");
    throw unexpected("a method name after '->'");
  }

  ExprPtr primary() {
    Position at = peek().position;
    switch (peek().kind) {
      case TokenKind::Integer:
      case TokenKind::Decimal:
        return number(at, "");
      case TokenKind::String:
        return make(at, Literal{tivok9::Value::string(advance().string)});
      case TokenKind::Tag:
        return make(at, Literal{tivok9::Value::tag(tivok9::intern(tivok9::utf16(advance().text)))});
      case TokenKind::Identifier:
        return name(at);
      case TokenKind::LParen: {
        advance();
        ExprPtr inner = expression();
        expect(TokenKind::RParen);
        return inner;
      }
      default:
        throw unexpected("an expression");
    }
  }

  ExprPtr name(Position at) {
    std::string text = advance().text;
    if (text == "true") return make(at, Literal{tivok9::Value::boolean(true)});
    if (text == "false") return make(at, Literal{tivok9::Value::boolean(false)});
    if (text == "null") return make(at, Literal{tivok9::Value::null()});
    if (text == "void") return make(at, Literal{tivok9::Value()});
    if (match(TokenKind::LParen)) return make(at, FreeCall{tivok9::intern(tivok9::utf16(text)), arguments()});
    return make(at, Variable{std::move(text)});
  }

  ExprPtr number(Position at, const std::string& sign) {
    const Token& token = advance();
    std::string text = sign + token.text;
    const char* end = text.data() + text.size();
    if (token.kind == TokenKind::Integer) {
      int64_t value = 0;
      if (std::from_chars(text.data(), end, value).ec != std::errc()) {
        throw syntax_error(at, "integer literal " + text + " is outside the 64-bit range");
      }
      return make(at, Literal{tivok9::Value::integer(value)});
    }
    double value = 0;
    if (std::from_chars(text.data(), end, value).ec != std::errc()) {
      throw syntax_error(at, "decimal literal " + text + " is outside the range of a decimal");
    }
    return make(at, Literal{tivok9::Value::decimal(value)});
  }

  // After '(': arguments up to the closing ')'.
  std::vector<Argument> arguments() {
    std::vector<Argument> args;
    if (match(TokenKind::RParen)) return args;
    do {
      args.push_back(argument());
    } while (match(TokenKind::Comma));
    if (!match(TokenKind::RParen)) throw unexpected("',' or ')' in the argument list");
    return args;
  }

  Argument argument() {
    if (!next_is(TokenKind::Minus) || peek(1).kind != TokenKind::Identifier) return Argument{nullptr, expression()};
    advance();
    std::string keyword = advance().text;
    tivok9::Tag tag = tivok9::intern(tivok9::utf16(keyword));
    if (match(TokenKind::Assign)) return Argument{tag, expression()};
    if (!next_is(TokenKind::Comma) && !next_is(TokenKind::RParen)) {
      throw syntax_error(peek().position, "expected ',' or ')' after the keyword -" + keyword +
                                              " (write a negated value as (-" + keyword + "))");
    }
    return Argument{tag, nullptr};
  }

  const std::vector<Token>& tokens_;
  size_t next_ = 0;
  int nesting_ = 0;
};

}  // namespace

Program parse(const std::vector<Token>& tokens) { return Parser(tokens).program(); }

}  // namespace shell
