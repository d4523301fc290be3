import { Component, type ErrorInfo, type ReactNode } from 'react';

interface Props {
  children: ReactNode;
  fallbackTitle?: string;
}

interface State {
  hasError: boolean;
  errorMessage: string;
}

const NO_ERROR: State = { hasError: false, errorMessage: '' };
const BUTTON = 'rounded-lg px-3.5 py-2 text-xs font-medium transition-colors';

function messageOf(thrown: unknown): string {
  if (thrown instanceof Error) return thrown.message;
  return typeof thrown === 'string' ? thrown : 'Unbekannter Fehler';
}

/**
 * Replaces the interface with a card when rendering fails. It sits above the language context and relies on nothing
 * that may have caused the failure, so its texts are fixed.
 */
export class ErrorBoundary extends Component<Props, State> {
  state = NO_ERROR;

  static getDerivedStateFromError(thrown: unknown): State {
    return { hasError: true, errorMessage: messageOf(thrown) };
  }

  componentDidCatch(thrown: unknown, info: ErrorInfo) {
    console.error('[ErrorBoundary]', thrown, info.componentStack);
  }

  handleReset = () => this.setState(NO_ERROR);

  handleReload = () => {
    this.setState(NO_ERROR);
    window.location.reload();
  };

  render() {
    const { hasError, errorMessage } = this.state;
    if (!hasError) return this.props.children;

    return (
      <div className="flex h-screen w-screen items-center justify-center bg-stone-50 p-6 text-stone-900 dark:bg-zinc-950 dark:text-zinc-100">
        <div
          role="alert"
          className="w-full max-w-lg rounded-2xl border border-stone-200 bg-white p-6 shadow-xl dark:border-zinc-800 dark:bg-zinc-900"
        >
          <h1 className="text-lg font-semibold text-red-600 dark:text-red-400">
            {this.props.fallbackTitle ?? 'Ein unerwarteter Fehler ist aufgetreten'}
          </h1>
          <p className="mt-2 text-sm text-stone-600 dark:text-zinc-400">
            Die Benutzeroberfläche konnte diese Ansicht nicht rendern. Deine Medien und Datenbank sind davon nicht
            betroffen.
          </p>
          {errorMessage && (
            <pre className="mt-3 max-h-40 overflow-auto rounded-lg bg-stone-100 p-3 text-xs text-stone-800 dark:bg-zinc-950 dark:text-zinc-300">
              <span>{errorMessage}</span>
            </pre>
          )}
          <div className="mt-5 flex gap-2">
            <button
              type="button"
              onClick={this.handleReset}
              className={`${BUTTON} border border-stone-300 text-stone-700 hover:bg-stone-100 dark:border-zinc-700 dark:text-zinc-200 dark:hover:bg-zinc-800`}
            >
              Erneut versuchen
            </button>
            <button
              type="button"
              onClick={this.handleReload}
              className={`${BUTTON} bg-indigo-600 text-white hover:bg-indigo-500`}
            >
              App neu laden
            </button>
          </div>
        </div>
      </div>
    );
  }
}
