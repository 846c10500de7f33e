/*
 * Parses script text by recursive descent with two tokens of lookahead. The result is a set of
 * flat tables in which expressions, arguments, literals, method names and call sites refer to each
 * other by index, and operands are added before the expression that uses them. Each statement is
 * first read as an expression; an assignment sign after it turns that expression into the target.
 * A syntax error is thrown and ends the parse, so no partial program is returned. Variable slots
 * belong to the caller, so several parses can share them.
 */
#include "parser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>
#include <unordered_map>
#include <utility>

#include "lexer.h"
#include "script_error.h"
#include "tivok9/tag.h"

namespace shell {

// Fills a program's tables; each method name is kept once.
class ProgramBuilder {
 public:
  explicit ProgramBuilder(VariableSlots& variables) : variables_(variables) {}

  // Moves the program out, so the builder must not be used afterwards.
  Program finish() && { return std::move(program_); }

  void add(Statement statement) {
    // Each statement carries the address of the tables, so they must stay in place when finish()
    // moves the program out.
    statement.tables = &writable();
    program_.statements_.push_back(statement);
  }
  Index add(Expr expr) { return append(writable().exprs_, expr); }
  Index add(tivok9::Value literal) { return append(writable().literals_, std::move(literal)); }
  // The arguments of one call, kept together; the index of the first.
  Index add(const std::vector<Argument>& args) {
    // For a call without arguments this is just the current end of the table, where a later call
    // may put its own; only the count of 0 says that nothing here belongs to the call.
    Index first = static_cast<Index>(writable().arguments_.size());
    writable().arguments_.insert(writable().arguments_.end(), args.begin(), args.end());
    return first;
  }
  Index variable(std::string_view name) { return variables_.slot(name); }
  Index method(tivok9::Tag name) { return index_of(method_index_, writable().methods_, name); }
  Index call_site() {
    // Adds an entry on every request, unlike method(), so two calls of the same method have
    // separate sites.
    writable().sites_.emplace_back();
    return static_cast<Index>(writable().sites_.size() - 1);
  }

  const ProgramTables& tables() const { return *program_.tables_; }

 private:
  ProgramTables& writable() { return *program_.tables_; }

  template <class Table, class Item>
  static Index append(Table& table, Item item) {
    table.push_back(std::move(item));
    return static_cast<Index>(table.size() - 1);
  }
  template <class Key>
  static Index index_of(std::unordered_map<Key, Index>& index, std::vector<Key>& table, Key key) {
    // The table's size is the index a new key will get: the third distinct name gets 2. A known
    // key leaves both containers alone and returns its old index, so the map and the table must
    // only grow together.
    auto [entry, added] = index.try_emplace(key, static_cast<Index>(table.size()));
    if (added) table.push_back(std::move(key));
    return entry->second;
  }

  Program program_;
  VariableSlots& variables_;
  std::unordered_map<tivok9::Tag, Index> method_index_;
};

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
// The operator to apply before storing: x += 2 becomes an assignment whose op is Add.
constexpr OperatorEntry kCompoundAssignment[] = {{TokenKind::PlusAssign, BinaryOp::Add},
                                                 {TokenKind::MinusAssign, BinaryOp::Subtract},
                                                 {TokenKind::StarAssign, BinaryOp::Multiply},
                                                 {TokenKind::SlashAssign, BinaryOp::Divide}};

const std::string kTooDeep =
    "expression nested too deeply (the limit is " + std::to_string(kMaxNesting) + " levels)";
const std::string kTooManyArguments =
    "too many arguments (a call takes at most " + std::to_string(kMaxArguments) + ")";

// An expression added to the tables, with the height of its tree, which the
// parser bounds.
struct Parsed {
  Index index;
  int height;
};

// Each parsing method starts with its first token in lookahead_[0] and leaves there the first
// token it did not use. The methods from expression() down to primary() run from the loosest
// binding to the tightest.
class Parser {
 public:
  Parser(std::string_view text, int first_line, VariableSlots& variables)
      : tokens_(text, first_line), builder_(variables) {
    // Both places must be filled before anything peeks. With an empty text the second call comes
    // after End was already returned, so next() must allow calls past the end.
    lookahead_[0] = tokens_.next();
    lookahead_[1] = tokens_.next();
  }

  Program program() && {
    for (;;) {
      while (match(TokenKind::Newline) || match(TokenKind::Semicolon)) {
      }
      if (next_is(TokenKind::End)) return std::move(builder_).finish();
      builder_.add(statement());
      // The separator is only checked here and is consumed at the top of the loop, which also
      // skips runs of them: a;;b gives two statements, while a b fails.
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
      // When this throws, the destructor does not run and the count stays one too high; that has
      // no effect, as the error ends the parse.
      if (++parser_.nesting_ > kMaxNesting) throw syntax_error(parser_.peek().position, kTooDeep);
    }
    ~NestingGuard() { --parser_.nesting_; }

   private:
    Parser& parser_;
  };

  // The next token, or (ahead 1) the one after it.
  const Token& peek(size_t ahead = 0) const { return lookahead_[ahead]; }
  bool next_is(TokenKind kind) const { return peek().kind == kind; }
  Token advance() {
    Token token = std::move(lookahead_[0]);
    lookahead_[0] = std::move(lookahead_[1]);
    lookahead_[1] = tokens_.next();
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

  // The tree's height is one more than that of its highest child.
  Parsed make(Expr expr, int child_height = 0) {
    int height = 1 + child_height;
    // NestingGuard does not see long chains, because binary() and postfix() build them in a loop.
    // Yet a + b has height 2, a + b + c has 3, and so on, so the tree needs its own bound for code
    // that descends it.
    if (height > kMaxNesting) throw syntax_error(expr.position, kTooDeep);
    return Parsed{builder_.add(expr), height};
  }
  Parsed literal(Position at, tivok9::Value value) {
    return make(Expr{at, ExprKind::Literal, 0, builder_.add(std::move(value))});
  }

  Statement statement() {
    Position start = peek().position;
    Parsed target = expression();
    Position assign_at = peek().position;
    std::optional<BinaryOp> op;
    if (!match(TokenKind::Assign)) {
      op = match_operator(kCompoundAssignment);
      if (!op) return Statement{start, StatementKind::Expression, std::nullopt, kNone, target.index};
    }
    Index operator_site = op ? builder_.call_site() : kNone;
    // The reference points into the expression table, which grows while the value is parsed and
    // may move. Whatever is needed from it has to be read before expression() is called below.
    const Expr& assigned = builder_.tables().expr(target.index);
    if (assigned.kind == ExprKind::Variable) {
      // The value is an expression, never another assignment: in a = b = 1 the second sign is left
      // over and program() refuses it.
      return Statement{.position = start,
                       .kind = StatementKind::AssignVariable,
                       .op = op,
                       .target = target.index,
                       .value = expression().index,
                       .operator_site = operator_site};
    }
    if (assigned.kind != ExprKind::Member) {
      throw syntax_error(assign_at, "only a variable or a member such as x->name can be assigned to");
    }
    tivok9::Tag getter = builder_.tables().method(assigned.name);
    // The setter's name is the getter's with = added: d->year = 2009 calls year=. For d->second +=
    // 75 the target's own site serves the getter, and the operator and the setter each have
    // another.
    Index setter = builder_.method(tivok9::intern(getter->name() + u"="));
    Index setter_site = builder_.call_site();
    return Statement{.position = start,
                     .kind = StatementKind::AssignMember,
                     .op = op,
                     .target = target.index,
                     .value = expression().index,
                     .setter = setter,
                     .setter_site = setter_site,
                     .operator_site = operator_site};
  }

  std::optional<BinaryOp> match_operator(std::span<const OperatorEntry> table) {
    for (const OperatorEntry& entry : table) {
      if (match(entry.token)) return entry.op;
    }
    return std::nullopt;
  }

  Parsed expression() {
    // Parentheses, arguments and assigned values all come back through here, so one guard counts
    // their nesting.
    NestingGuard guard(*this);
    return binary(&Parser::relational, kEquality);
  }
  Parsed relational() { return binary(&Parser::additive, kRelational); }
  Parsed additive() { return binary(&Parser::multiplicative, kAdditive); }
  Parsed multiplicative() { return binary(&Parser::unary, kMultiplicative); }

  // One left-associative precedence level.
  Parsed binary(Parsed (Parser::*operand)(), std::span<const OperatorEntry> table) {
    Parsed left = (this->*operand)();
    for (;;) {
      Position at = peek().position;
      std::optional<BinaryOp> op = match_operator(table);
      if (!op) return left;
      // The right operand comes from the next tighter level, so it cannot swallow an operator of
      // this one: 10 - 4 - 3 becomes (10 - 4) - 3, and in 2 + 3 * 4 the right side of + is the
      // whole product.
      Parsed right = (this->*operand)();
      Index site = builder_.call_site();
      left =
          make(Expr{at, ExprKind::Binary, static_cast<uint32_t>(*op), kNone, left.index, right.index, site},
               std::max(left.height, right.height));
    }
  }

  // A minus sign right before a number belongs to the literal, so that
  // -9223372036854775808 can be written.
  Parsed unary() {
    Position at = peek().position;
    // Reached only where an operand is due: in 3 -2 the minus is taken by binary() first and
    // subtracts.
    if (next_is(TokenKind::Minus) &&
        (peek(1).kind == TokenKind::Integer || peek(1).kind == TokenKind::Decimal)) {
      advance();
      // The sign is part of the target here, so -5->name calls name on -5, whereas -x->name
      // negates what x->name gives.
      return postfix(number(at, "-"));
    }
    if (match(TokenKind::Minus)) return unary_of(at, UnaryOp::Negate);
    if (match(TokenKind::Bang)) return unary_of(at, UnaryOp::Not);
    return postfix(primary());
  }

  Parsed unary_of(Position at, UnaryOp op) {
    // A run of signs such as !!!!x recurses between unary() and this method without passing
    // expression(), so it needs a guard of its own.
    NestingGuard guard(*this);
    Parsed operand = unary();
    Index site = builder_.call_site();
    return make(Expr{at, ExprKind::Unary, static_cast<uint32_t>(op), kNone, operand.index, kNone, site},
                operand.height);
  }

  Parsed postfix(Parsed target) {
    // Each round makes the result so far the target of the next arrow, so a->b->c(1) reads from
    // left to right.
    while (match(TokenKind::Arrow)) {
      Position at = peek().position;
      Index name = builder_.method(member_name());
      // Without a parenthesis it becomes a Member, the only kind besides a variable that
      // statement() lets stand before an assignment sign.
      if (!match(TokenKind::LParen)) {
        Index site = builder_.call_site();
        target = make(Expr{at, ExprKind::Member, 0, name, target.index, kNone, site}, target.height);
        continue;
      }
      Arguments args = arguments();
      Index site = builder_.call_site();
      target = make(Expr{at, ExprKind::MemberCall, args.count, name, target.index, args.first, site},
                    std::max(target.height, args.height));
    }
    return target;
  }

  // A name, or a data member accessor written as a quoted name ('clear').
  tivok9::Tag member_name() {
    if (next_is(TokenKind::Identifier)) return tivok9::intern(tivok9::utf16(advance().text));
    // The quotes become part of the name, so x->'clear' and x->clear are different methods.
    if (next_is(TokenKind::String)) return tivok9::intern(u"'" + advance().string + u"'");
    throw unexpected("a method name after '->'");
  }

  Parsed primary() {
    Position at = peek().position;
    switch (peek().kind) {
      case TokenKind::Integer:
      case TokenKind::Decimal:
        return number(at, "");
      case TokenKind::String:
        return literal(at, tivok9::Value::string(advance().string));
      case TokenKind::Tag:
        return literal(at, tivok9::Value::tag(tivok9::intern(tivok9::utf16(advance().text))));
      case TokenKind::Identifier:
        return name(at);
      case TokenKind::LParen: {
        advance();
        Parsed inner = expression();
        expect(TokenKind::RParen);
        // Parentheses add no expression of their own; the grouping survives in the shape of the
        // tree.
        return inner;
      }
      default:
        throw unexpected("an expression");
    }
  }

  Parsed name(Position at) {
    std::string text = advance().text;
    // These words are tested before the parenthesis, so they can name neither a variable nor a
    // free method. The comparison is exact: True is an ordinary variable.
    if (text == "true") return literal(at, tivok9::Value::boolean(true));
    if (text == "false") return literal(at, tivok9::Value::boolean(false));
    if (text == "null") return literal(at, tivok9::Value::null());
    if (text == "void") return literal(at, tivok9::Value());
    if (!match(TokenKind::LParen)) return make(Expr{at, ExprKind::Variable, 0, builder_.variable(text)});
    Index name = builder_.method(tivok9::intern(tivok9::utf16(text)));
    Arguments args = arguments();
    Index site = builder_.call_site();
    return make(Expr{at, ExprKind::FreeCall, args.count, name, kNone, args.first, site}, args.height);
  }

  Parsed number(Position at, const std::string& sign) {
    Token token = advance();
    // The sign is joined on before conversion, because 9223372036854775808 alone is out of range
    // and only fits with its minus.
    std::string text = sign + token.text;
    const char* end = text.data() + text.size();
    if (token.kind == TokenKind::Integer) {
      int64_t value = 0;
      if (std::from_chars(text.data(), end, value).ec != std::errc()) {
        throw syntax_error(at, "integer literal " + text + " is outside the 64-bit range");
      }
      return literal(at, tivok9::Value::integer(value));
    }
    double value = 0;
    if (std::from_chars(text.data(), end, value).ec != std::errc()) {
      throw syntax_error(at, "decimal literal " + text + " is outside the range of a decimal");
    }
    return literal(at, tivok9::Value::decimal(value));
  }

  // A call's arguments in the tables, and the height of the highest.
  struct Arguments {
    Index first;
    uint32_t count;
    int height;
  };

  // After '(': arguments up to the closing ')'. Nested calls add theirs
  // while these are collected, so these go into the table together at the end.
  Arguments arguments() {
    std::vector<Argument> args;
    int height = 0;
    if (!match(TokenKind::RParen)) {
      do {
        // Tested before the next argument is read, so exactly kMaxArguments are accepted and one
        // more is refused at its first token.
        if (args.size() == kMaxArguments) throw syntax_error(peek().position, kTooManyArguments);
        auto [arg, arg_height] = argument();
        args.push_back(arg);
        height = std::max(height, arg_height);
      } while (match(TokenKind::Comma));
      if (!match(TokenKind::RParen)) throw unexpected("',' or ')' in the argument list");
    }
    // In f(g(1), 2) the inner call stores its argument first, at index 0 of an empty table; f then
    // stores its two at 1 and 2, and gets first 1 and count 2.
    return Arguments{builder_.add(args), static_cast<uint32_t>(args.size()), height};
  }

  std::pair<Argument, int> argument() {
    // At the start of an argument, a minus before a name is a keyword and not a negation, which
    // takes the second lookahead token to tell. So f(-3) passes a number and f(-x) the keyword x.
    if (!next_is(TokenKind::Minus) || peek(1).kind != TokenKind::Identifier) {
      Parsed value = expression();
      return {Argument{kNone, value.index}, value.height};
    }
    advance();
    std::string keyword = advance().text;
    // Keywords go into the same table as method names.
    Index tag = builder_.method(tivok9::intern(tivok9::utf16(keyword)));
    if (match(TokenKind::Assign)) {
      Parsed value = expression();
      return {Argument{tag, value.index}, value.height};
    }
    // Catches f(-x + 1), where a negated variable was probably meant, and says how to write it.
    if (!next_is(TokenKind::Comma) && !next_is(TokenKind::RParen)) {
      throw syntax_error(peek().position, "expected ',' or ')' after the keyword -" + keyword +
                                              " (write a negated value as (-" + keyword + "))");
    }
    // With kNone in place of a value, the keyword stands alone; height 0 means it adds nothing to
    // the call's tree.
    return {Argument{tag, kNone}, 0};
  }

  TokenStream tokens_;
  std::array<Token, 2> lookahead_;
  ProgramBuilder builder_;
  // Levels open at the moment; back to 0 after each complete statement.
  int nesting_ = 0;
};

}  // namespace

Program parse(std::string_view text, int first_line, VariableSlots& variables) {
  // The parser lives for this one text; only the variable slots carry over to the next parse.
  return Parser(text, first_line, variables).program();
}

}  // namespace shell
